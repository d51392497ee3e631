#pragma once
// The one accessor shape of the front end's singletons: the cached object while it lives,
// otherwise the first live object of the class (then cached), or nullptr.
#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace aq {

template <class T>
T* FindLiveInstance(Ref<T>& cache) {
  if (T* live = cache.Get()) return live;
  World* world = World::CurrentOrNull();
  T* found = world ? world->FindObjectOfType<T>() : nullptr;
  cache = found;
  return found;
}

}  // namespace aq
