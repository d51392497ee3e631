/*
 * Static front for the current InputSystem, which holds the button state; without one, reads give
 * false and writes do nothing.
 */
#include "platform/input/touch_buttons.h"

#include "platform/input/input_system.h"

namespace aq {

bool TouchButtons::GetButtonDown(std::string_view name) {
  // Looked up on each call rather than kept, so no pointer to an old system can linger here.
  const InputSystem* in = InputSystem::Current();
  return in && in->TouchButtonDown(name);
}

bool TouchButtons::GetButton(std::string_view name) {
  const InputSystem* in = InputSystem::Current();
  return in && in->TouchButtonHeld(name);
}

bool TouchButtons::GetButtonUp(std::string_view name) {
  const InputSystem* in = InputSystem::Current();
  return in && in->TouchButtonUp(name);
}

// The name is taken by value and moved on, which spares a copy for temporaries.
void TouchButtons::SetButtonDown(std::string name) {
  if (InputSystem* in = InputSystem::Current()) in->SetTouchButton(std::move(name), true);
}

void TouchButtons::SetButtonUp(std::string name) {
  if (InputSystem* in = InputSystem::Current()) in->SetTouchButton(std::move(name), false);
}

void TouchButtons::Press(std::string name) {
  if (InputSystem* in = InputSystem::Current()) in->PressButton(std::move(name));
}

}  // namespace aq
