#pragma once
// Turns its object about the vertical axis at a steady rate: the store's gorillas on
// their display points.
#include "platform/core/behaviour.h"

namespace aq {

class Turntable : public Behaviour {
  AQ_COMPONENT(Turntable)
  /// Degrees per second of scaled time; negative turns the other way.
  float degreesPerSecond = 30;
  void Update() override;
};

}  // namespace aq
