#pragma once
#include "platform/core/behaviour.h"

namespace aq {

/// Connectivity watcher: while the device is offline it holds the time scale at 0 and
/// shows its panel; when the network returns it puts back the scale it found. A watcher
/// that is disabled or destroyed while it holds the scale (a scene left offline) puts it
/// back too, so no later scene is frozen by a watcher that is gone.
class Check_Internet : public Behaviour {
  AQ_COMPONENT(Check_Internet)
  Ref<GameObject> Internet_Check;
  void Update() override;
  void OnDisable() override;

 private:
  // Gives up this watcher's hold on the scale; the last holder restores it.
  void Release();

  bool offline_ = false;
};

}  // namespace aq
