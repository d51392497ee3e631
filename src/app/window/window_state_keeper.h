#pragma once
// Remembers the window's size, position and fullscreen state between runs: applies the
// stored state at start (command-line choices win) and stores the state at quit.
#include <filesystem>

#include "app/app_options.h"
#include "app/window_settings.h"

struct SDL_Window;
union SDL_Event;

namespace aq {

class WindowStateKeeper {
 public:
  /// Reads the stored state of the settings file in the data folder.
  WindowStateKeeper(const AppOptions& options, std::filesystem::path file);
  /// Size and fullscreen to open the window with.
  [[nodiscard]] const WindowState& Initial() const { return state_; }
  /// Puts the window where it was (a position off every display is dropped), sets the icon
  /// and the minimum size.
  void Apply(SDL_Window* window) const;
  /// Follows moves and resizes of the window while it is not fullscreen.
  void Handle(const SDL_Event& ev, SDL_Window* window);
  /// Stores the state the window has now.
  void Save(SDL_Window* window);

 private:
  std::filesystem::path file_;
  WindowState state_;
};

}  // namespace aq
