#pragma once
// Input: keyboard, mouse and gamepad reads for the current frame, by key, by configured
// button name ("Fire1") and by axis name ("Horizontal", "Vertical", "Mouse X", "Mouse Y",
// "Mouse ScrollWheel"). Everything reads nothing when the engine has no input system.
#include <string_view>

#include "platform/core/math.h"
#include "platform/input/key_code.h"

namespace aq {

class Input {
 public:
  /// Smoothed axis: -1..1 for keys and sticks; mouse axes give this frame's movement
  /// (up and right positive). An unknown name reads 0.
  [[nodiscard]] static float GetAxis(std::string_view name);
  /// The axis without smoothing (keys read -1, 0 or 1).
  [[nodiscard]] static float GetAxisRaw(std::string_view name);
  /// A configured button is held.
  [[nodiscard]] static bool GetButton(std::string_view name);
  /// A configured button went down during this frame.
  [[nodiscard]] static bool GetButtonDown(std::string_view name);
  [[nodiscard]] static bool GetButtonUp(std::string_view name);
  /// The key is held.
  [[nodiscard]] static bool GetKey(KeyCode key);
  /// The key went down during this frame.
  [[nodiscard]] static bool GetKeyDown(KeyCode key);
  [[nodiscard]] static bool GetKeyUp(KeyCode key);
  /// Mouse button 0 (left), 1 (right) or 2 (middle) is held.
  [[nodiscard]] static bool GetMouseButton(int button);
  [[nodiscard]] static bool GetMouseButtonDown(int button);
  [[nodiscard]] static bool GetMouseButtonUp(int button);
  /// Mouse position in screen pixels, y down (top-left origin).
  [[nodiscard]] static Vector2 mousePosition();
  /// Wheel notches turned during this frame.
  [[nodiscard]] static float mouseScrollDelta();
};

}  // namespace aq
