#pragma once
// The rounds counter of an end-of-level screen: counts up to the waves survived each
// time the screen is shown.
#include "platform/core/behaviour.h"
#include "platform/ui/ui_components.h"

namespace aq {

class RoundsSurvived : public Behaviour {
  AQ_COMPONENT(RoundsSurvived)
  Ref<Text> roundsText;
  void OnEnable() override;
  Routine AnimateText();
};

}  // namespace aq
