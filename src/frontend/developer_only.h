#pragma once
// Keeps a developer's control (unlock all gorillas or levels) out of the player's way:
// its object is deactivated when it is created unless the game runs with --dev.
#include "platform/core/behaviour.h"

namespace aq {

class DeveloperOnly : public Behaviour {
  AQ_COMPONENT(DeveloperOnly)
  void Awake() override;
};

}  // namespace aq
