#pragma once
// The waypoint container of the tower-defence kit: on creation it fills the shared ordered
// list with its child objects, the first being where enemies head first and the last the
// end of the path.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

namespace aq {

class Waypoints : public Behaviour {
  AQ_COMPONENT(Waypoints)
  /// The path of the running level, in order (empty until a container wakes).
  static std::vector<Ref<Transform>> points;

  void Awake() override;
  void OnDestroy() override;
  /// Point i, or nullptr outside the list or when destroyed.
  [[nodiscard]] static Transform* At(int i);
  [[nodiscard]] static int Count() { return static_cast<int>(points.size()); }
};

}  // namespace aq
