#pragma once
// A minimal driven player: forward under "Vertical", turning under "Horizontal".
#include "platform/core/behaviour.h"

namespace aq {

class Player : public Behaviour {
  AQ_COMPONENT(Player)
  float moveSpeed = 20;
  float rotationSpeed = 30;
  void Update() override;
};

}  // namespace aq
