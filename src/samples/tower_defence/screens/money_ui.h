#pragma once
// The money read-out: "$400".
#include "platform/core/behaviour.h"
#include "platform/ui/ui_components.h"

namespace aq {

class MoneyUI : public Behaviour {
  AQ_COMPONENT(MoneyUI)
  Ref<Text> moneyText;
  void Update() override;
};

}  // namespace aq
