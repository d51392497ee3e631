/*
 * Passes a hold or release of the named button to the current InputSystem, which keeps the state;
 * with no current system both calls do nothing.
 */
#include "platform/input/touch_button.h"

#include "platform/input/input_system.h"

namespace aq {

AQ_DEFINE_TYPE(TouchButton, Component)
void TouchButton::Reflect(TypeBuilder<TouchButton>& t) {
  t.Field("buttonName", &TouchButton::buttonName)
      .Method("SetDown", &TouchButton::SetDown)
      .Method("SetUp", &TouchButton::SetUp);
}

void TouchButton::SetDown() {
  if (InputSystem* in = InputSystem::Current()) in->SetTouchButton(buttonName, true);
}

void TouchButton::SetUp() {
  if (InputSystem* in = InputSystem::Current()) in->SetTouchButton(buttonName, false);
}

}  // namespace aq
