#pragma once
// Map canvas of the level minimap: a round map in a HUD corner whose marker group holds
// one picture per target. Each frame a target asks the canvas to place its picture by the
// target's distance and direction from the player; pictures fade out toward the edge.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/single_instance.h"

namespace aq {

class Image;
class RectTransform;

class MapCanvasController : public Behaviour {
  AQ_COMPONENT(MapCanvasController)

  /// The object the map is centred on (found by the tag playerTag when empty).
  Ref<Transform> playerTransform;
  std::string playerTag = "Player";
  /// Parent of the marker pictures (a rect transform at the map's centre).
  Ref<RectTransform> markerGroup;
  /// World units from the player to the map's edge.
  float radarDistance = 120;
  /// Radius of the map on the canvas, canvas units.
  float mapRadius = 90;
  /// Fraction of the radius from which markers start to fade toward edgeAlpha.
  float fadeStart = 0.75f;
  /// Opacity of a marker at the map's edge (and of a far target pinned there).
  float edgeAlpha = 0.3f;
  /// Targets farther than radarDistance stay pinned to the edge (otherwise hidden).
  bool clampToEdge = true;
  /// Tint of the marker pictures (its alpha is scaled by the edge fade).
  Color markerColor{0.95f, 0.2f, 0.15f, 1};
  /// Turn the map with the player's facing, so forward is always up.
  bool rotateWithPlayer = true;

  /// The cached map canvas, or the first live one (cached); nullptr when none exists.
  static MapCanvasController* Instance();

  /// Places a marker picture for a target at world position `target` around the player:
  /// position on the map by distance and direction, alpha fading near the edge; hides it
  /// when the target is out of range and clampToEdge is off, or when shown is false.
  void PlaceMarker(Image* marker, const Vector3& target, bool shown);

  /// Where a target lands on the map (canvas units from the centre) and its opacity.
  struct Placement {
    Vector2 position{0, 0};
    float alpha = 1;
    bool visible = true;
  };
  [[nodiscard]] Placement Place(const Vector3& player, float playerYawDegrees, const Vector3& target) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] Transform* Player();
  static SingleInstance<MapCanvasController> instance_;
};

}  // namespace aq
