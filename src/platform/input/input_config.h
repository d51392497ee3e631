#pragma once
// InputConfig: which keys and gamepad controls feed the touch controls (joystick and named
// buttons) and the keyboard/pointer axes and buttons. Read from assets/config/input.json;
// each section present in the file replaces the built-in default of that section.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/input/gamepad_code.h"
#include "platform/input/key_code.h"

namespace aq {

class InputConfig {
 public:
  /// The keys and gamepad buttons that hold one named button.
  struct Binding {
    std::vector<KeyCode> keys;
    std::vector<GamepadButton> gamepad;
  };

  /// Where an axis reads the mouse from.
  enum class MouseSource { None, X, Y, Wheel };

  /// One named axis ("Horizontal", "Mouse X").
  struct Axis {
    std::string name;
    std::vector<KeyCode> positive;
    std::vector<KeyCode> negative;
    std::optional<GamepadAxis> gamepad;
    MouseSource mouse = MouseSource::None;
    /// Mouse axes: value per pixel (X, Y) or per wheel notch.
    float scale = 1.0f;
    /// Keys: units per second the value moves toward a held key's direction.
    float sensitivity = 3.0f;
    /// Keys: units per second the value falls back to 0 when no key is held.
    float gravity = 3.0f;
    /// Keys: pressing the opposite direction jumps to 0 first.
    bool snap = true;
    /// Gamepad: values nearer 0 than this read 0.
    float deadZone = 0.2f;
  };

  /// The joystick's keys, per direction.
  std::vector<KeyCode> stickUp, stickDown, stickLeft, stickRight;
  /// The gamepad stick that also drives the joystick (the d-pad always does).
  GamepadAxis stickPadX = GamepadAxis::LeftX;
  GamepadAxis stickPadY = GamepadAxis::LeftY;
  float stickDeadZone = 0.2f;
  /// Named touch-controls buttons ("Attack1"), read with TouchButtons.
  std::map<std::string, Binding, std::less<>> touchButtons;
  /// Named buttons read with Input::GetButton ("Fire1", "Pause").
  std::map<std::string, Binding, std::less<>> buttons;
  std::vector<Axis> axes;

  /// WASD and arrows for the joystick, J/K/L and Space for the attack buttons, Escape to
  /// pause, and the usual axes.
  [[nodiscard]] static InputConfig Defaults();
  /// The defaults with the sections of a parsed file over them; nullopt with *error naming
  /// the JSON path of the first bad entry.
  [[nodiscard]] static std::optional<InputConfig> FromValue(const Value& v, std::string* error);
  /// Reads a file: a missing file gives the defaults; a broken one logs an error line and
  /// gives the defaults.
  [[nodiscard]] static InputConfig Load(const std::filesystem::path& file);

  [[nodiscard]] const Axis* FindAxis(std::string_view name) const;
};

}  // namespace aq
