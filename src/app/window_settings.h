#pragma once
// The window's size, position, fullscreen state and render scale, remembered between runs in the
// settings file beside the store (settings.json), apart from the game's progress.
#include <filesystem>
#include <optional>
#include <string>

namespace aq {

struct WindowState {
  int width = 1280;
  int height = 720;
  /// Position of the window's top-left corner on the desktop; unset lets the system place it.
  std::optional<int> x, y;
  bool fullscreen = false;
  /// Fraction of the window's size the 3D scene is drawn at (--render-scale).
  float renderScale = 1.0f;
  bool operator==(const WindowState&) const = default;
};

/// The smallest window the UI keeps its buttons on screen in.
constexpr int kMinWindowWidth = 480;
constexpr int kMinWindowHeight = 320;

class WindowSettings {
 public:
  /// The file in a data folder.
  [[nodiscard]] static std::filesystem::path FileIn(const std::filesystem::path& dataFolder);
  /// The remembered state; nullopt when none is stored. A damaged file is named with the
  /// field at fault in an error line and read as nothing stored. Sizes below the minimum
  /// are raised to it.
  [[nodiscard]] static std::optional<WindowState> Load(const std::filesystem::path& file);
  /// Writes the state, keeping the file's other settings; false with an error line on failure.
  static bool Save(const std::filesystem::path& file, const WindowState& state);
};

}  // namespace aq
