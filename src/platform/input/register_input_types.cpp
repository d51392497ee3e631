/*
 * Makes both touch components and the joystick's move mode known to scene data, the modes by their
 * text names.
 */
#include "platform/input/register_input_types.h"

#include "platform/input/joystick.h"
#include "platform/input/touch_button.h"

namespace aq {

void RegisterInputTypes() {
  RegisterEnum<JoystickMoveMode>(
      "JoystickMoveMode",
      {{"None", JoystickMoveMode::None}, {"Free", JoystickMoveMode::Free}, {"Steer", JoystickMoveMode::Steer}});
  RegisterType<Joystick>();
  RegisterType<TouchButton>();
}

}  // namespace aq
