#pragma once
// The lives read-out: "20 LIVES".
#include "platform/core/behaviour.h"
#include "platform/ui/ui_components.h"

namespace aq {

class LivesUI : public Behaviour {
  AQ_COMPONENT(LivesUI)
  Ref<Text> livesText;
  void Update() override;
};

}  // namespace aq
