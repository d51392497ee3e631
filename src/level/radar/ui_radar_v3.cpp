#include "level/radar/ui_radar_v3.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"

namespace aq {

AQ_DEFINE_TYPE(UIRadarV3::RadarMarker, void)
void UIRadarV3::RadarMarker::Reflect(TypeBuilder<RadarMarker>& t) {
  t.Field("m_Target", &RadarMarker::m_Target)
      .Field("m_PanelBox", &RadarMarker::m_PanelBox)
      .Field("m_CurrentAnchor", &RadarMarker::m_CurrentAnchor)
      .Field("m_TargetAnchor", &RadarMarker::m_TargetAnchor)
      .Field("m_CurrentRotateAmount", &RadarMarker::m_CurrentRotateAmount)
      .Field("m_TargetRotateAmount", &RadarMarker::m_TargetRotateAmount)
      .Field("m_CurrentLocalScale", &RadarMarker::m_CurrentLocalScale)
      .Field("m_TargetLocalScale", &RadarMarker::m_TargetLocalScale)
      .Field("m_CurrentColor", &RadarMarker::m_CurrentColor)
      .Field("m_TargetColor", &RadarMarker::m_TargetColor)
      .Field("m_CurrentAlpha", &RadarMarker::m_CurrentAlpha)
      .Field("m_TargetAlpha", &RadarMarker::m_TargetAlpha);
}

AQ_DEFINE_TYPE(UIRadarV3, Behaviour)
void UIRadarV3::Reflect(TypeBuilder<UIRadarV3>& t) {
  t.Field("m_Camera", &UIRadarV3::m_Camera)
      .Field("m_Tag", &UIRadarV3::m_Tag)
      .Field("m_Sprite", &UIRadarV3::m_Sprite)
      .Field("m_BaseSize", &UIRadarV3::m_BaseSize)
      .Field("m_CloseDistance", &UIRadarV3::m_CloseDistance)
      .Field("m_FarDistance", &UIRadarV3::m_FarDistance)
      .Field("m_RotationSpeedMode", &UIRadarV3::m_RotationSpeedMode)
      .Field("m_CloseRotateAmount", &UIRadarV3::m_CloseRotateAmount)
      .Field("m_FarRotateAmount", &UIRadarV3::m_FarRotateAmount)
      .Field("m_CloseScale", &UIRadarV3::m_CloseScale)
      .Field("m_FarScale", &UIRadarV3::m_FarScale)
      .Field("m_UseGradient", &UIRadarV3::m_UseGradient)
      .Field("m_Color", &UIRadarV3::m_Color)
      .Field("m_Gradient", &UIRadarV3::m_Gradient)
      .Field("m_UseLerps", &UIRadarV3::m_UseLerps)
      .Field("m_LerpMoves", &UIRadarV3::m_LerpMoves)
      .Field("m_MovingSpeed", &UIRadarV3::m_MovingSpeed)
      .Field("m_LerpRotations", &UIRadarV3::m_LerpRotations)
      .Field("m_RotatingSpeed", &UIRadarV3::m_RotatingSpeed)
      .Field("m_LerpScales", &UIRadarV3::m_LerpScales)
      .Field("m_ScalingSpeed", &UIRadarV3::m_ScalingSpeed)
      .Field("m_LerpColor", &UIRadarV3::m_LerpColor)
      .Field("m_ColoringSpeed", &UIRadarV3::m_ColoringSpeed)
      .Field("m_LerpAlpha", &UIRadarV3::m_LerpAlpha)
      .Field("m_AlphaSpeed", &UIRadarV3::m_AlphaSpeed)
      .Field("m_UseAlphaBlending", &UIRadarV3::m_UseAlphaBlending)
      .Field("m_AlphaStartPercentage", &UIRadarV3::m_AlphaStartPercentage)
      .Field("m_UseCustomAlphaLimits", &UIRadarV3::m_UseCustomAlphaLimits)
      .Field("m_MinAlpha", &UIRadarV3::m_MinAlpha)
      .Field("m_MaxAlpha", &UIRadarV3::m_MaxAlpha)
      .Field("m_DirectViewOnly", &UIRadarV3::m_DirectViewOnly)
      .Field("m_RaycastLayers", &UIRadarV3::m_RaycastLayers)
      .Field("m_Markers", &UIRadarV3::m_Markers)
      .Field("m_RadarRect", &UIRadarV3::m_RadarRect)
      .Field("m_MarkersSizeRatio", &UIRadarV3::m_MarkersSizeRatio)
      .Field("m_TargetDistance", &UIRadarV3::m_TargetDistance)
      .Field("m_TargetInDirectView", &UIRadarV3::m_TargetInDirectView)
      .Field("m_WorldToScreenPosition", &UIRadarV3::m_WorldToScreenPosition)
      .Field("m_RotationEnabled", &UIRadarV3::m_RotationEnabled)
      .Method("UpdateMarkers", &UIRadarV3::UpdateMarkers)
      .Method("SetMarkerSprite", &UIRadarV3::SetMarkerSprite)
      .Method("SetColor", &UIRadarV3::SetColor)
      .Method("SetGradient", &UIRadarV3::SetGradient)
      .Method("SetLerpsUsage", static_cast<void (UIRadarV3::*)(bool)>(&UIRadarV3::SetLerpsUsage))
      .Method("CheckForRotationSpeed", &UIRadarV3::CheckForRotationSpeed);
}

namespace {

Vector2 ScreenSize() {
  Vector2 s = Screen::size();
  return {s.x > 0 ? s.x : 1, s.y > 0 ? s.y : 1};
}

float MoveTowardsByFraction(float current, float target, float f) { return current + (target - current) * f; }

}  // namespace

// Where marker pictures go this frame: screen size, canvas scale and the lower-left corner
// of the radar's rectangle in canvas units, worked out once for all markers.
struct UIRadarV3::Placement {
  Vector2 screen{1, 1};
  float canvasScale = 1;
  Vector2 parentOrigin{0, 0};
};

UIRadarV3::Placement UIRadarV3::CurrentPlacement() const {
  Placement p;
  p.screen = ScreenSize();
  RectTransform* rt = GetComponent<RectTransform>();
  Canvas* canvas = rt ? rt->GetCanvas() : nullptr;
  p.canvasScale = canvas ? canvas->ScaleFactor(p.screen) : 1.0f;
  if (p.canvasScale <= 0) p.canvasScale = 1;
  if (rt) {
    Rect r = rt->CanvasRect(p.screen);
    p.parentOrigin = {r.x, r.y};
  }
  return p;
}

void UIRadarV3::RegisterEnums() {
  RegisterEnum<RotationSpeedMode>("RotationSpeedMode", {{"Constant", RotationSpeedMode::Constant},
                                                        {"OverDistance", RotationSpeedMode::OverDistance},
                                                        {"Random", RotationSpeedMode::Random}});
}

UIRadarV3::UIRadarV3() { m_RotationEnabled = CheckForRotationSpeed(); }

void UIRadarV3::Awake() {
  // The scene's main camera serves unless scene data names another.
  if (!m_Camera) m_Camera = Camera::main();
}

void UIRadarV3::Start() {
  if (!m_Camera) m_Camera = Camera::main();
  m_RadarRect = GetPanelBoxRect(GetComponent<RectTransform>());
  UpdateMarkers();
}

bool UIRadarV3::CheckForRotationSpeed() const {
  switch (m_RotationSpeedMode) {
    case RotationSpeedMode::Constant: return m_CloseRotateAmount != 0;
    case RotationSpeedMode::OverDistance:
    case RotationSpeedMode::Random: return m_CloseRotateAmount != 0 || m_FarRotateAmount != 0;
  }
  return true;
}

Vector4 UIRadarV3::GetPanelBoxRect(RectTransform* a_PanelBox) const {
  if (!a_PanelBox) return Vector4{0};
  Vector2 screen = ScreenSize();
  Rect r = a_PanelBox->ScreenRect(screen);  // pixels, y down
  float cx = r.x + r.width / 2;
  float cy = screen.y - (r.y + r.height / 2);
  return {(cx - r.width / 2) / screen.x, (cy - r.height / 2) / screen.y, r.width / screen.x, r.height / screen.y};
}

void UIRadarV3::UpdateMarkers() {
  World* world = World::CurrentOrNull();
  if (!world || !gameObject()) return;
  std::vector<GameObject*> marked;
  for (const RadarMarker& m : m_Markers)
    if (GameObject* t = m.m_Target.Get()) marked.push_back(t);

  Vector2 screen = ScreenSize();
  Vector3 lossy = transform()->lossyScale();
  float sx = lossy.x != 0 ? lossy.x : 1, sy = lossy.y != 0 ? lossy.y : 1;
  m_MarkersSizeRatio = {m_BaseSize.x / sx / screen.x, m_BaseSize.y / sy / screen.y};

  RectTransform* radarRect = GetComponent<RectTransform>();
  Canvas* canvas = radarRect ? radarRect->GetCanvas() : nullptr;
  float canvasScale = canvas ? canvas->ScaleFactor(screen) : 1.0f;
  if (canvasScale <= 0) canvasScale = 1;

  for (GameObject* target : world->FindGameObjectsWithTag(m_Tag)) {
    if (std::find(marked.begin(), marked.end(), target) != marked.end()) continue;
    RadarMarker marker;
    GameObject* box = world->CreateGameObject(target->name + "_Marker", gameObject()->sceneId());
    box->layer = gameObject()->layer;
    auto* rt = box->AddComponent<RectTransform>();
    auto* img = box->AddComponent<Image>();
    img->raycastTarget = false;
    box->transform()->SetParent(transform(), false);
    box->transform()->localScale = Vector3(1);
    // The marker measures m_BaseSize screen pixels: the ratio times the screen with the
    // radar's own scale put back, in canvas units.
    rt->sizeDelta = Vector2{m_MarkersSizeRatio.x * screen.x * sx, m_MarkersSizeRatio.y * screen.y * sy} / canvasScale;
    img->sprite = m_Sprite;
    img->color = m_Color;
    marker.m_Target = target;
    marker.m_PanelBox = rt;
    if (m_RotationEnabled && m_RotationSpeedMode == RotationSpeedMode::Random)
      marker.m_TargetRotateAmount.z = Random::Range(m_CloseRotateAmount, m_FarRotateAmount);
    m_Markers.push_back(marker);
    marked.push_back(target);
  }
}

void UIRadarV3::DeleteTarget(GameObject* a_Target, bool a_ResetMarkers) {
  for (auto it = m_Markers.begin(); it != m_Markers.end(); ++it) {
    if (a_Target && it->m_Target.Get() == a_Target) {
      m_Markers.erase(it);
      a_Target->SetTag("Untagged");
      break;
    }
  }
  if (a_ResetMarkers) UpdateMarkers();
}

void UIRadarV3::SetMarkerSprite(const std::string& a_Sprite) {
  m_Sprite = a_Sprite;
  for (const RadarMarker& m : m_Markers) {
    RectTransform* box = m.m_PanelBox.Get();
    if (Image* img = box ? box->GetComponent<Image>() : nullptr) img->sprite = a_Sprite;
  }
}

void UIRadarV3::SetDistances(float a_CloseDistance, float a_FarDistance) {
  m_CloseDistance = a_CloseDistance;
  m_FarDistance = a_FarDistance;
}

void UIRadarV3::SetScales(float a_CloseScale, float a_FarScale) {
  m_CloseScale = a_CloseScale;
  m_FarScale = a_FarScale;
}

void UIRadarV3::SetColor(const Color& a_Color) {
  m_Color = a_Color;
  m_UseGradient = false;
}

void UIRadarV3::SetGradient(const Gradient& a_Gradient) {
  m_Gradient = a_Gradient;
  m_UseGradient = true;
}

void UIRadarV3::SetRotation(float a_CloseRotateAmount, float a_FarRotateAmount, RotationSpeedMode a_RotationMode) {
  m_CloseRotateAmount = a_CloseRotateAmount;
  m_FarRotateAmount = a_FarRotateAmount;
  m_RotationSpeedMode = a_RotationMode;
  m_RotationEnabled = CheckForRotationSpeed();
  if (m_RotationSpeedMode == RotationSpeedMode::Random && m_RotationEnabled)
    for (RadarMarker& m : m_Markers) m.m_TargetRotateAmount.z = Random::Range(m_CloseRotateAmount, m_FarRotateAmount);
}

void UIRadarV3::SetLerpsUsage(bool a_UseLerps) { m_UseLerps = a_UseLerps; }

void UIRadarV3::SetLerpsUsage(bool a_LerpAlpha, bool a_LerpColor, bool a_LerpMoves, bool a_LerpRotations,
                              bool a_LerpScales) {
  m_LerpAlpha = a_LerpAlpha;
  m_LerpColor = a_LerpColor;
  m_LerpMoves = a_LerpMoves;
  m_LerpRotations = a_LerpRotations;
  m_LerpScales = a_LerpScales;
}

void UIRadarV3::SetLerpsSpeeds(float a_MovingSpeed, float a_RotatingSpeed, float a_ScalingSpeed, float a_ColoringSpeed,
                               float a_AlphaSpeed) {
  m_MovingSpeed = a_MovingSpeed;
  m_RotatingSpeed = a_RotatingSpeed;
  m_ScalingSpeed = a_ScalingSpeed;
  m_ColoringSpeed = a_ColoringSpeed;
  m_AlphaSpeed = a_AlphaSpeed;
}

void UIRadarV3::DropDeadTargets() {
  std::erase_if(m_Markers, [](const RadarMarker& m) {
    if (m.m_Target) return false;
    if (RectTransform* box = m.m_PanelBox.Get()) Destroy(box->gameObject());
    return true;
  });
}

void UIRadarV3::Update() {
  DropDeadTargets();
  Camera* camera = m_Camera.Get();
  if (!camera) {
    if (!m_CameraMissingReported) {
      LogError("UIRadarV3 on " + gameObject()->Path() + ": no camera (m_Camera is empty and the scene has no main camera)");
      m_CameraMissingReported = true;
    }
    return;
  }
  float dt = Time::deltaTime();
  Placement placement = CurrentPlacement();
  for (RadarMarker& m : m_Markers) UpdateMarker(m, *camera, dt, placement);
}

void UIRadarV3::UpdateMarker(RadarMarker& m, Camera& camera, float dt, const Placement& placement) {
  GameObject* target = m.m_Target.Get();
  if (!target) return;
  const float C = m_CloseDistance, F = m_FarDistance;
  // Equal distances would divide by zero: every in-range target then counts as close.
  const bool sameDistances = F == C;
  const Vector3 camPos = camera.transform()->position();
  const Vector3 targetPos = target->transform()->position();

  // 1. Measure.
  const Vector3 v = camera.WorldToViewportPoint(targetPos);
  m_WorldToScreenPosition = v;
  const float d = Math::Distance(camPos, targetPos);
  m_TargetDistance = d;
  m_TargetInDirectView = false;

  // 2. Visibility.
  if (!m_DirectViewOnly || d > F) {
    m_TargetInDirectView = true;
  } else {
    RaycastHit hit;
    Vector3 dir = targetPos - camPos;
    if (Math::Magnitude(dir) > 0 && Physics::Raycast(camPos, dir, hit, F, static_cast<std::uint32_t>(m_RaycastLayers)))
      m_TargetInDirectView = hit.collider && hit.collider->gameObject() == target;
  }

  // 3. Range.
  const bool inRange = m_TargetInDirectView && d <= F && v.z >= 0;
  const Vector4 R = m_RadarRect;  // x, y, width, height

  // 4. Position.
  if (inRange) {
    m.m_TargetAnchor = {Math::Clamp01(v.x), Math::Clamp01(v.y)};
  } else {
    m.m_TargetAnchor = {v.x < R.x + R.z / 2 ? 0.0f : 1.0f, v.y < R.y + R.w / 2 ? 0.0f : 1.0f};
  }

  // 5. Spin.
  if (m_RotationEnabled) {
    if (m_RotationSpeedMode == RotationSpeedMode::OverDistance) {
      m.m_TargetRotateAmount.z = sameDistances ? m_CloseRotateAmount
                                               : m_FarRotateAmount + (d - F) / (C - F) * (m_CloseRotateAmount - m_FarRotateAmount);
    } else if (m_RotationSpeedMode == RotationSpeedMode::Constant) {
      m.m_TargetRotateAmount.z = m_CloseRotateAmount;
    }
  }

  // 6. Scale.
  if (d > F || d < C || v.z < 0) {
    m.m_TargetLocalScale = m_FarScale;
  } else {
    m.m_TargetLocalScale = sameDistances ? m_CloseScale : m_FarScale + (d - F) / (C - F) * (m_CloseScale - m_FarScale);
  }

  // 7. Colour: the gradient's parameter is kept to 0..1.
  if (m_UseGradient) {
    float t = inRange ? (sameDistances ? 0.0f : Math::Clamp01((d - C) / (F - C))) : 1.0f;
    m.m_TargetColor = m_Gradient.Evaluate(t);
  } else {
    m.m_TargetColor = m_Color;
  }

  // 8. Opacity.
  const bool outsideRect = v.x < R.x || v.x > R.x + R.z || v.y < R.y || v.y > R.y + R.w;
  if (!inRange || outsideRect) {
    m.m_TargetAlpha = m_MinAlpha;
  } else if (!m_UseAlphaBlending) {
    m.m_TargetAlpha = m_MaxAlpha;
  } else {
    auto edgeFactor = [](float p, float lo, float size, float band, float half) {
      if (band <= 0) return p < lo + half || p > lo + size - half ? 0.0f : 1.0f;
      if (p < lo + band + half) return Math::Clamp01((p - lo - half) / band);
      if (p <= lo + size - band - half) return 1.0f;
      return Math::Clamp01((lo + size - p - half) / band);
    };
    float ax = edgeFactor(v.x, R.x, R.z, R.z * m_AlphaStartPercentage, m_MarkersSizeRatio.x / 2);
    float ay = edgeFactor(v.y, R.y, R.w, R.w * m_AlphaStartPercentage, m_MarkersSizeRatio.y / 2);
    m.m_TargetAlpha = m_MinAlpha + std::min(ax, ay) * (m_MaxAlpha - m_MinAlpha);
  }

  // 9. Smoothing.
  auto f = [dt](float speed) { return Math::Clamp01(speed * dt); };
  if (m_UseLerps) {
    m.m_CurrentLocalScale =
        m_LerpScales ? MoveTowardsByFraction(m.m_CurrentLocalScale, m.m_TargetLocalScale, f(m_ScalingSpeed))
                     : m.m_TargetLocalScale;
    if (m_LerpMoves) {
      float k = f(m_MovingSpeed);
      m.m_CurrentAnchor = {MoveTowardsByFraction(m.m_CurrentAnchor.x, m.m_TargetAnchor.x, k),
                           MoveTowardsByFraction(m.m_CurrentAnchor.y, m.m_TargetAnchor.y, k)};
    } else {
      m.m_CurrentAnchor = m.m_TargetAnchor;
    }
    m.m_CurrentAlpha =
        m_LerpAlpha ? MoveTowardsByFraction(m.m_CurrentAlpha, m.m_TargetAlpha, f(m_AlphaSpeed)) : m.m_TargetAlpha;
    if (m_LerpColor && m_UseGradient) {
      float k = f(m_ColoringSpeed);
      const Color& a = m.m_CurrentColor;
      const Color& b = m.m_TargetColor;
      m.m_CurrentColor = {MoveTowardsByFraction(a.r, b.r, k), MoveTowardsByFraction(a.g, b.g, k),
                          MoveTowardsByFraction(a.b, b.b, k), MoveTowardsByFraction(a.a, b.a, k)};
    } else {
      m.m_CurrentColor = m.m_TargetColor;
    }
    if (m_LerpRotations) {
      float k = f(m_RotatingSpeed);
      for (int i = 0; i < 3; ++i)
        m.m_CurrentRotateAmount[i] = MoveTowardsByFraction(m.m_CurrentRotateAmount[i], m.m_TargetRotateAmount[i], k);
    } else {
      m.m_CurrentRotateAmount = m.m_TargetRotateAmount;
    }
  } else {
    m.m_CurrentLocalScale = m.m_TargetLocalScale;
    m.m_CurrentAnchor = m.m_TargetAnchor;
    m.m_CurrentAlpha = m.m_TargetAlpha;
    m.m_CurrentColor = m.m_TargetColor;
    m.m_CurrentRotateAmount = m.m_TargetRotateAmount;
  }

  // 10. Apply to the marker's rectangle and image.
  RectTransform* box = m.m_PanelBox.Get();
  if (!box) return;
  // The picture's centre goes to the anchor in screen pixels.
  Vector2 screenPx{m.m_CurrentAnchor.x * placement.screen.x, m.m_CurrentAnchor.y * placement.screen.y};
  box->anchorMin = box->anchorMax = {0, 0};
  box->pivot = {0.5f, 0.5f};
  box->anchoredPosition = screenPx / placement.canvasScale - placement.parentOrigin;
  box->transform()->Rotate(m.m_CurrentRotateAmount);
  box->transform()->localScale = Vector3(m.m_CurrentLocalScale);
  if (Image* img = box->GetComponent<Image>())
    img->color = {m.m_CurrentColor.r, m.m_CurrentColor.g, m.m_CurrentColor.b, m.m_CurrentAlpha};
}

}  // namespace aq
