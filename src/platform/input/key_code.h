#pragma once
// Keys and mouse buttons as the game reads them, with their names in configuration files
// ("W", "UpArrow", "Space", "Mouse0").
#include <optional>
#include <string_view>

namespace aq {

// clang-format off
enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Tab, Backspace,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  /// Mouse buttons: left, right, middle.
  Mouse0, Mouse1, Mouse2,
};
// clang-format on

/// Number of KeyCode values (for tables indexed by key).
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Mouse2) + 1;

/// The configuration name of a key ("UpArrow").
[[nodiscard]] std::string_view KeyCodeName(KeyCode key);
/// The key of a configuration name (exact, case included), or nullopt.
[[nodiscard]] std::optional<KeyCode> KeyCodeFromName(std::string_view name);

/// The key of mouse button 0 (left), 1 (right) or 2 (middle); None for any other.
[[nodiscard]] KeyCode MouseButtonKey(int button);

}  // namespace aq
