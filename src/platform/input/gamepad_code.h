#pragma once
// Gamepad axes and buttons as the window reports them, with their configuration names.
#include <optional>
#include <string_view>

namespace aq {

/// Stick axes run -1..1 with +Y up; triggers run 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };
inline constexpr int kGamepadAxisCount = 6;

enum class GamepadButton {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  LeftStick,
  RightStick,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight
};
inline constexpr int kGamepadButtonCount = 14;

[[nodiscard]] std::string_view GamepadAxisName(GamepadAxis axis);
[[nodiscard]] std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name);
[[nodiscard]] std::string_view GamepadButtonName(GamepadButton button);
[[nodiscard]] std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);

}  // namespace aq
