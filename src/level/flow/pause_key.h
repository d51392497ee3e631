#pragma once
// Window play: the "Pause" button of the input configuration (Escape, the gamepad's
// Start) pauses the level and resumes it again through the level flow's own buttons.
#include "platform/core/behaviour.h"

namespace aq {

class PauseKey : public Behaviour {
  AQ_COMPONENT(PauseKey)
  /// Name of the input button that toggles the pause.
  std::string buttonName = "Pause";

  void Update() override;
};

}  // namespace aq
