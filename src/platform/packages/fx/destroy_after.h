#pragma once
// Removes its object a fixed number of seconds (scaled time) after it was created:
// spawned debris and effects clean themselves up.
#include "platform/core/behaviour.h"

namespace aq {

class DestroyAfter : public Behaviour {
  AQ_COMPONENT(DestroyAfter)
  /// Seconds of scaled time the object lives.
  float seconds = 5.0f;

  void Start() override;
};

}  // namespace aq
