/*
 * Converts gamepad axes and buttons to their configuration names and back, using tables indexed by
 * enum value.
 */
#include "platform/input/gamepad_code.h"

#include <array>

namespace aq {
namespace {

// The order has to follow GamepadAxis: TriggerLeft is value 4 and so kAxes[4]. Reordering the enum
// alone would mix up the names with no compile error.
constexpr std::array<std::string_view, kGamepadAxisCount> kAxes{"LeftX",  "LeftY",       "RightX",
                                                                "RightY", "TriggerLeft", "TriggerRight"};
constexpr std::array<std::string_view, kGamepadButtonCount> kButtons{
    "A",         "B",          "X",      "Y",        "Back",     "Start",    "LeftShoulder", "RightShoulder",
    "LeftStick", "RightStick", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};

}  // namespace

std::string_view GamepadAxisName(GamepadAxis axis) {
  // A value outside the enum, even a negative one, becomes an index past the end and gives an
  // empty name.
  const auto i = static_cast<std::size_t>(axis);
  return i < kAxes.size() ? kAxes[i] : std::string_view();
}

std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name) {
  for (std::size_t i = 0; i < kAxes.size(); ++i)
    if (kAxes[i] == name) return static_cast<GamepadAxis>(i);
  return std::nullopt;
}

std::string_view GamepadButtonName(GamepadButton button) {
  const auto i = static_cast<std::size_t>(button);
  return i < kButtons.size() ? kButtons[i] : std::string_view();
}

// The match is exact, case included: "DPadUp" gives value 10, "dpadup" gives nothing.
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
  for (std::size_t i = 0; i < kButtons.size(); ++i)
    if (kButtons[i] == name) return static_cast<GamepadButton>(i);
  return std::nullopt;
}

}  // namespace aq
