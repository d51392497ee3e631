/*
 * Converts between keys, their configuration names and mouse button numbers. The name table is
 * indexed by the enum's value, so its order must match KeyCode entry for entry, and a key added to
 * one goes at the same place in the other.
 */
#include "platform/input/key_code.h"

#include <array>

namespace aq {
namespace {

// clang-format off
constexpr std::array<std::string_view, kKeyCodeCount> kNames{
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Tab", "Backspace",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Mouse0", "Mouse1", "Mouse2",
};
// clang-format on

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  // A number outside the enum reads as "None" instead of indexing past the table.
  const int i = static_cast<int>(key);
  return i >= 0 && i < kKeyCodeCount ? kNames[static_cast<std::size_t>(i)] : std::string_view("None");
}

// The text "None" gives KeyCode::None, not nullopt, so it stays distinct from an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  for (int i = 0; i < kKeyCodeCount; ++i)
    if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<KeyCode>(i);
  return std::nullopt;
}

KeyCode MouseButtonKey(int button) {
  switch (button) {
    case 0: return KeyCode::Mouse0;
    case 1: return KeyCode::Mouse1;
    case 2: return KeyCode::Mouse2;
    default: return KeyCode::None;
  }
}

}  // namespace aq
