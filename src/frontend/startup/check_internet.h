#pragma once
#include "platform/core/behaviour.h"

namespace aq {

/// Connectivity watcher: while the device is offline it holds the time scale at 0 and
/// shows its panel; when the network returns it puts back the scale it found.
class Check_Internet : public Behaviour {
  AQ_COMPONENT(Check_Internet)
  Ref<GameObject> Internet_Check;
  void Update() override;

 private:
  bool offline_ = false;
  float scaleBeforeOffline_ = 1;
};

}  // namespace aq
