#pragma once
#include "platform/core/behaviour.h"

namespace aq {

/// Intro scene: starts the intro music and moves on to the main menu after 14.5 s, or at
/// once from the skip button.
class IntroHandler : public Behaviour {
  AQ_COMPONENT(IntroHandler)
  void Start() override;
  void CallMainMenu();
  void SkipIntro();
};

}  // namespace aq
