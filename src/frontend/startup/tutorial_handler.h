#pragma once
#include "platform/core/behaviour.h"

namespace aq {

/// Tutorial scene: shows the controls for 18.5 s, then opens the level scene.
class TutorialHandler : public Behaviour {
  AQ_COMPONENT(TutorialHandler)
  void Start() override;
  void CallLevel3();
};

}  // namespace aq
