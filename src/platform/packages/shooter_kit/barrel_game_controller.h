#pragma once
// The barrel demo's game controller, on the object tagged "GameController": counts
// destroyed barrels and shows the count.
#include "platform/core/behaviour.h"
#include "platform/ui/ui_components.h"

namespace aq {

class BarrelGameController : public Behaviour {
  AQ_COMPONENT(BarrelGameController)
  int barrelsDestroyed = 0;
  Ref<Text> countText;
  [[nodiscard]] static BarrelGameController* Find();
  void BarrelDestroyed();
};

}  // namespace aq
