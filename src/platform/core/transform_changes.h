#pragma once
// The transforms of a world that moved since their watcher (the physics) last looked, so
// it pushes only those to its bodies instead of comparing every collider's pose.
#include <vector>

#include "platform/core/ref.h"

namespace aq {

class Transform;

class TransformChanges {
 public:
  /// Only a watched list records moves; without a watcher nothing piles up.
  void Watch(bool on);
  [[nodiscard]] bool watched() const { return watched_; }
  /// Records a moved transform once until the next Take.
  void Add(Transform* t);
  /// Hands over the moved transforms (out is cleared first) and starts a new list; each
  /// may be recorded again from now on. Reuses both lists' storage.
  void Take(std::vector<Ref<Transform>>& out);
  [[nodiscard]] bool empty() const { return moved_.empty(); }

 private:
  bool watched_ = false;
  std::vector<Ref<Transform>> moved_;
};

}  // namespace aq
