#pragma once
// TouchButtons: the named buttons of the touch controls, read once per frame by name.
// TouchButton UI elements, the configured keys and gamepad buttons, code and scenario
// presses all feed them. Names compare exactly, case included; an unknown name reads false.
#include <string>
#include <string_view>

namespace aq {

class TouchButtons {
 public:
  /// The button was pressed during this frame.
  [[nodiscard]] static bool GetButtonDown(std::string_view name);
  /// The button is held.
  [[nodiscard]] static bool GetButton(std::string_view name);
  /// The button was let go during this frame.
  [[nodiscard]] static bool GetButtonUp(std::string_view name);
  /// Holds the button from code, from the next frame until SetButtonUp.
  static void SetButtonDown(std::string name);
  static void SetButtonUp(std::string name);
  /// Presses the button for exactly the next frame.
  static void Press(std::string name);
};

}  // namespace aq
