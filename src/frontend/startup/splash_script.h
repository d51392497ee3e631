#pragma once
#include "platform/core/behaviour.h"

namespace aq {

/// Splash scene: moves on to the main menu 7 s after start, only when the network was
/// reachable at start; otherwise the splash stays.
class SplashScript : public Behaviour {
  AQ_COMPONENT(SplashScript)
  void Start() override;
  Routine LoadHome();
};

}  // namespace aq
