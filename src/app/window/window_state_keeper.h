#pragma once
// Remembers the window's size, position and fullscreen state between runs: applies the
// stored state at start (command-line choices win) and stores the state at quit.
#include <filesystem>

#include "app/app_options.h"
#include "app/render/app_icon.h"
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
  /// Puts the window where it was (a position off every display is dropped) and sets the
  /// minimum size.
  void Apply(SDL_Window* window);
  /// Gives the window the game's icon (drawn from pictures; see DrawAppIcon). Apart from
  /// Apply so that drawing it need not hold up the first frame.
  static void SetIcon(SDL_Window* window, const PictureSource& pictures = {});
  /// Finishes placing the window once the window manager's frame is known.
  void Handle(const SDL_Event& ev, SDL_Window* window);
  /// Notes the windowed size and position (before fullscreen hides them).
  void RememberWindowed(SDL_Window* window);
  /// Puts a window that left fullscreen back at the remembered place.
  void RestoreWindowed(SDL_Window* window);
  /// Stores the state the window has now (the last windowed size while fullscreen).
  void Save(SDL_Window* window);

 private:
  void Place(SDL_Window* window);

  std::filesystem::path file_;
  WindowState state_;
  // The window manager's frame is not known when the window opens, so the position is set
  // again once it is (otherwise each run would drift down by the title bar's height).
  int placementEventsLeft_ = 0;
};

}  // namespace aq
