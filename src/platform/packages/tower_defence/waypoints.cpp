/*
 * Publishes the container's children as one static path shared by the level.
 */
#include "platform/packages/tower_defence/waypoints.h"

#include "platform/core/game_object.h"

namespace aq {

std::vector<Ref<Transform>> Waypoints::points;

AQ_DEFINE_TYPE(Waypoints, Behaviour)
void Waypoints::Reflect(TypeBuilder<Waypoints>&) {}

void Waypoints::Awake() {
  // Replaces the list of any earlier container.
  points.clear();
  for (Transform* child : transform()->children()) points.emplace_back(child);
}

void Waypoints::OnDestroy() {
  // A level that is left takes its path with it.
  for (const auto& p : points)
    if (p && p->IsChildOf(transform())) {
      points.clear();
      return;
    }
}

Transform* Waypoints::At(int i) { return i >= 0 && i < Count() ? points[static_cast<std::size_t>(i)].Get() : nullptr; }

}  // namespace aq
