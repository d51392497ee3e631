#pragma once
// On-screen radar: a marker picture over every object with a tag, placed by the camera's
// view of it, sized, spun, coloured and faded by distance and by the radar's rectangle.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/gradient.h"
#include "platform/graphics/camera.h"
#include "platform/ui/ui_components.h"

namespace aq {

class UIRadarV3 : public Behaviour {
  AQ_COMPONENT(UIRadarV3)

  enum class RotationSpeedMode { Constant = 0, OverDistance = 1, Random = 2 };

  /// One marked target: what is shown ("current") and what it heads for ("target").
  struct RadarMarker {
    AQ_TYPE(RadarMarker)
    Ref<GameObject> m_Target;
    Ref<RectTransform> m_PanelBox;
    Vector2 m_CurrentAnchor{0, 0};
    Vector2 m_TargetAnchor{0, 0};
    Vector3 m_CurrentRotateAmount{0};
    Vector3 m_TargetRotateAmount{0};
    float m_CurrentLocalScale = 1;
    float m_TargetLocalScale = 0;
    Color m_CurrentColor{1, 1, 1, 1};
    Color m_TargetColor{1, 1, 1, 1};
    float m_CurrentAlpha = 1;
    float m_TargetAlpha = 1;
  };

  UIRadarV3();
  /// Registers RotationSpeedMode's names with the reflection tables.
  static void RegisterEnums();

  Ref<Camera> m_Camera;
  std::string m_Tag;
  std::string m_Sprite;
  Vector2 m_BaseSize{100, 100};
  float m_CloseDistance = 2;
  float m_FarDistance = 40;
  RotationSpeedMode m_RotationSpeedMode = RotationSpeedMode::Constant;
  float m_CloseRotateAmount = 20;
  float m_FarRotateAmount = 0;
  float m_CloseScale = 1;
  float m_FarScale = 0;
  bool m_UseGradient = false;
  Color m_Color{1, 1, 1, 1};
  Gradient m_Gradient;
  bool m_UseLerps = false;
  bool m_LerpMoves = false;
  float m_MovingSpeed = 5;
  bool m_LerpRotations = false;
  float m_RotatingSpeed = 5;
  bool m_LerpScales = false;
  float m_ScalingSpeed = 5;
  bool m_LerpColor = false;
  float m_ColoringSpeed = 5;
  bool m_LerpAlpha = false;
  float m_AlphaSpeed = 5;
  bool m_UseAlphaBlending = false;
  float m_AlphaStartPercentage = 0.2f;
  bool m_UseCustomAlphaLimits = false;
  float m_MinAlpha = 0;
  float m_MaxAlpha = 0.75f;
  bool m_DirectViewOnly = false;
  int m_RaycastLayers = -1;

  void Awake() override;
  void Start() override;
  void Update() override;

  /// Builds markers for tagged objects that have none yet.
  void UpdateMarkers();
  /// Drops the marker of a_Target and untags it; rebuilds when a_ResetMarkers is set.
  void DeleteTarget(GameObject* a_Target, bool a_ResetMarkers);
  /// The markers' objects (T = GameObject) or images (T = Image); nullopt for any other T.
  template <class T>
  [[nodiscard]] std::optional<std::vector<T*>> GetRadarMarkersArray() const;
  template <class T>
  [[nodiscard]] std::optional<std::vector<T*>> GetRadarMarkersList() const { return GetRadarMarkersArray<T>(); }

  void SetMarkerSprite(const std::string& a_Sprite);
  void SetDistances(float a_CloseDistance, float a_FarDistance);
  void SetScales(float a_CloseScale, float a_FarScale);
  void SetColor(const Color& a_Color);
  void SetGradient(const Gradient& a_Gradient);
  void SetRotation(float a_CloseRotateAmount, float a_FarRotateAmount, RotationSpeedMode a_RotationMode);
  void SetLerpsUsage(bool a_UseLerps);
  void SetLerpsUsage(bool a_LerpAlpha, bool a_LerpColor, bool a_LerpMoves, bool a_LerpRotations, bool a_LerpScales);
  void SetLerpsSpeeds(float a_MovingSpeed, float a_RotatingSpeed, float a_ScalingSpeed, float a_ColoringSpeed,
                      float a_AlphaSpeed);

  [[nodiscard]] const std::vector<RadarMarker>& markers() const { return m_Markers; }

 private:
  /// A rectangle's placement in viewport units: (x, y, width, height) from the bottom left.
  [[nodiscard]] Vector4 GetPanelBoxRect(RectTransform* a_PanelBox) const;
  [[nodiscard]] bool CheckForRotationSpeed() const;
  struct Placement;
  [[nodiscard]] Placement CurrentPlacement() const;
  void UpdateMarker(RadarMarker& marker, Camera& camera, float dt, const Placement& placement);
  /// Forgets markers whose target is gone, destroying their pictures.
  void DropDeadTargets();

  std::vector<RadarMarker> m_Markers;
  Vector4 m_RadarRect{0};
  Vector2 m_MarkersSizeRatio{0, 0};
  float m_TargetDistance = 0;
  bool m_TargetInDirectView = false;
  Vector3 m_WorldToScreenPosition{0};
  bool m_RotationEnabled = false;
  bool m_CameraMissingReported = false;
};

template <class T>
std::optional<std::vector<T*>> UIRadarV3::GetRadarMarkersArray() const {
  if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Image>) {
    std::vector<T*> out;
    out.reserve(m_Markers.size());
    for (const RadarMarker& m : m_Markers) {
      RectTransform* box = m.m_PanelBox.Get();
      GameObject* go = box ? box->gameObject() : nullptr;
      if constexpr (std::is_same_v<T, GameObject>) {
        out.push_back(go);
      } else {
        out.push_back(go ? go->GetComponent<Image>() : nullptr);
      }
    }
    return out;
  } else {
    return std::nullopt;
  }
}

}  // namespace aq
