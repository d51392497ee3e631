/*
 * Turns the world position of a target into a position and opacity on a round map and applies them
 * to the target's picture. PlaceMarker is the entry point: it resolves the player through Player,
 * derives a heading from the player's forward vector, and passes plain values to Place. Place only
 * computes, from its arguments and the fields, and changes no state. The result goes back to
 * PlaceMarker, which writes it to the picture.
 */
#include "platform/packages/minimap/map_canvas_controller.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_components.h"

namespace aq {

SingleInstance<MapCanvasController> MapCanvasController::instance_;

AQ_DEFINE_TYPE(MapCanvasController, Behaviour)
void MapCanvasController::Reflect(TypeBuilder<MapCanvasController>& t) {
  t.Field("playerTransform", &MapCanvasController::playerTransform)
      .Field("playerTag", &MapCanvasController::playerTag)
      .Field("markerGroup", &MapCanvasController::markerGroup)
      .Field("radarDistance", &MapCanvasController::radarDistance)
      .Field("mapRadius", &MapCanvasController::mapRadius)
      .Field("fadeStart", &MapCanvasController::fadeStart)
      .Field("edgeAlpha", &MapCanvasController::edgeAlpha)
      .Field("markerColor", &MapCanvasController::markerColor)
      .Field("clampToEdge", &MapCanvasController::clampToEdge)
      .Field("rotateWithPlayer", &MapCanvasController::rotateWithPlayer);
}

MapCanvasController* MapCanvasController::Instance() { return instance_.GetOrFind(); }

void MapCanvasController::Awake() {
  // The first canvas to wake keeps the slot; a later one leaves it alone.
  if (!instance_) instance_.Set(this);
}

void MapCanvasController::OnDestroy() { instance_.Unregister(this); }

// A player found by tag is stored in playerTransform, so later calls return on the first line.
// Until one is found, each call searches again.
Transform* MapCanvasController::Player() {
  if (Transform* t = playerTransform.Get()) return t;
  World* world = World::CurrentOrNull();
  GameObject* player = world && !playerTag.empty() ? world->FindWithTag(playerTag) : nullptr;
  if (player) playerTransform = player->transform();
  return playerTransform.Get();
}

MapCanvasController::Placement MapCanvasController::Place(const Vector3& player, float playerYawDegrees,
                                                          const Vector3& target) const {
  Placement out;
  float dx = target.x - player.x;
  float dz = target.z - player.z;
  if (rotateWithPlayer) {
    // Into the player's frame, so that what lies ahead is drawn above the centre.
    float yaw = playerYawDegrees * Math::Deg2Rad;
    // With a yaw of 90 degrees (facing +x), a target at dx 10, dz 0 becomes lx 0, lz 10, which is
    // straight up on the map.
    float c = std::cos(yaw), s = std::sin(yaw);
    float lx = dx * c - dz * s;
    float lz = dx * s + dz * c;
    dx = lx;
    dz = lz;
  }
  // The floor keeps the divisions below away from zero when radarDistance is zero or negative.
  float range = radarDistance > 1e-4f ? radarDistance : 1e-4f;
  float distance = std::sqrt(dx * dx + dz * dz);
  float r = distance / range;  // 0 at the player, 1 at the map's edge
  if (r > 1.0f) {
    if (!clampToEdge) {
      out.visible = false;
      out.alpha = 0;
      return out;
    }
    // Dividing by r shortens the offset to exactly range and keeps its direction: with range 120,
    // an offset of 240 has r 2 and becomes 120.
    dx /= r;
    dz /= r;
    r = 1.0f;
  }
  out.position = Vector2{dx, dz} * (mapRadius / range);
  // Stopping at 0.999 keeps 1 - start above zero for the division below. With the defaults, r
  // 0.875 is halfway from 0.75 to 1, so alpha is 0.65.
  float start = Math::Clamp(fadeStart, 0.0f, 0.999f);
  float edge = Math::Clamp01(edgeAlpha);
  out.alpha = r <= start ? 1.0f : Math::Lerp(1.0f, edge, (r - start) / (1.0f - start));
  return out;
}

void MapCanvasController::PlaceMarker(Image* marker, const Vector3& target, bool shown) {
  if (!marker) return;
  GameObject* go = marker->gameObject();
  Transform* player = Player();
  if (!shown || !player) {
    if (go->activeSelf()) go->SetActive(false);
    return;
  }
  Vector3 f = player->forward();
  // A player looking straight up or down has no horizontal heading, so yaw falls back to 0.
  float yaw = (std::fabs(f.x) + std::fabs(f.z) > 1e-6f) ? std::atan2(f.x, f.z) * Math::Rad2Deg : 0.0f;
  Placement p = Place(player->position(), yaw, target);
  if (go->activeSelf() != p.visible) go->SetActive(p.visible);
  if (!p.visible) return;
  if (auto* rt = go->GetComponent<RectTransform>()) rt->anchoredPosition = p.position;
  marker->color = markerColor;
  // Computed from markerColor rather than the picture's current alpha, so the fade does not build
  // up from call to call.
  marker->color.a = markerColor.a * p.alpha;
}

}  // namespace aq
