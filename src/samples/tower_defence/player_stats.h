#pragma once
// The tower-defence player's money, lives and waves of the running level.
#include "platform/core/behaviour.h"

namespace aq {

class PlayerStats : public Behaviour {
  AQ_COMPONENT(PlayerStats)
  static int Money;
  int startMoney = 400;
  static int Lives;
  int startLives = 20;
  static int Rounds;

  void Start() override;
};

}  // namespace aq
