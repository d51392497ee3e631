/*
 * Passes static reads on to the current input system. The system is looked up on each call, so no
 * pointer is kept that could outlive it; without one, the answers are 0, false or a zero vector.
 */
#include "platform/input/input.h"

#include "platform/input/input_system.h"

namespace aq {

// A 0 may mean an axis at rest, an unknown name or no input system; callers can't tell these
// apart.
float Input::GetAxis(std::string_view name) {
  const InputSystem* in = InputSystem::Current();
  return in ? in->GetAxis(name) : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
  const InputSystem* in = InputSystem::Current();
  return in ? in->GetAxisRaw(name) : 0.0f;
}

bool Input::GetButton(std::string_view name) {
  const InputSystem* in = InputSystem::Current();
  return in && in->GetButton(name);
}

bool Input::GetButtonDown(std::string_view name) {
  const InputSystem* in = InputSystem::Current();
  return in && in->GetButtonDown(name);
}

bool Input::GetButtonUp(std::string_view name) {
  const InputSystem* in = InputSystem::Current();
  return in && in->GetButtonUp(name);
}

bool Input::GetKey(KeyCode key) {
  const InputSystem* in = InputSystem::Current();
  return in && in->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
  const InputSystem* in = InputSystem::Current();
  return in && in->GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
  const InputSystem* in = InputSystem::Current();
  return in && in->GetKeyUp(key);
}

// Mouse buttons are read as keys, so the check for a missing input system sits in the key
// functions.
bool Input::GetMouseButton(int button) { return GetKey(MouseButtonKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseButtonKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseButtonKey(button)); }

// Flip y with the screen height before giving this to Camera::ScreenPointToRay, which counts from
// the bottom.
Vector2 Input::mousePosition() {
  const InputSystem* in = InputSystem::Current();
  return in ? in->MousePosition() : Vector2(0);
}

float Input::mouseScrollDelta() {
  const InputSystem* in = InputSystem::Current();
  return in ? in->WheelDelta() : 0.0f;
}

}  // namespace aq
