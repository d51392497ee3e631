/*
 * Collects moved transforms for a watcher, using each transform's changeQueued_ flag to keep out
 * duplicates without a search; the flag must be cleared whenever an entry leaves the list.
 */
#include "platform/core/transform_changes.h"

#include "platform/core/transform.h"

namespace aq {

void TransformChanges::Watch(bool on) {
  watched_ = on;
  if (!on) {
    for (const Ref<Transform>& r : moved_)
      if (Transform* t = r.Get()) t->changeQueued_ = false;
    moved_.clear();
  }
}

void TransformChanges::Add(Transform* t) {
  if (!watched_ || t->changeQueued_) return;
  t->changeQueued_ = true;
  moved_.emplace_back(t);
}

void TransformChanges::Take(std::vector<Ref<Transform>>& out) {
  out.clear();
  out.swap(moved_);
  for (const Ref<Transform>& r : out)
    if (Transform* t = r.Get()) t->changeQueued_ = false;
}

}  // namespace aq
