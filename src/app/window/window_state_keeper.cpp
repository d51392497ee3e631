/*
 * Carries one WindowState from the settings file through the window's life and back again. The
 * constructor merges the stored values with the options, and Apply and Handle then position the
 * window. RememberWindowed has to run before the switch to fullscreen, because RestoreWindowed and
 * Save rely on what it noted.
 */
#include "app/window/window_state_keeper.h"

#include <SDL.h>

#include "app/render/app_icon.h"

namespace aq {

namespace {

// The 64 pixel margins keep a corner of the window reachable: a 1920x1080 display at 0,0 accepts x
// from -64 to 1855 and y from 0 to 1015.
bool OnSomeDisplay(int x, int y) {
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayBounds(i, &r) == 0 && x >= r.x - 64 && y >= r.y && x < r.x + r.w - 64 && y < r.y + r.h - 64)
      return true;
  }
  return false;
}

bool IsFullscreen(SDL_Window* window) {
  return (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

}  // namespace

WindowStateKeeper::WindowStateKeeper(const AppOptions& options, std::filesystem::path file) : file_(std::move(file)) {
  const std::optional<WindowState> stored = WindowSettings::Load(file_);
  if (stored) state_ = *stored;
  // A stored size yields only to one given explicitly.
  if (options.windowSizeGiven || !stored) {
    state_.width = options.windowWidth;
    state_.height = options.windowHeight;
  }
  if (options.fullscreen) state_.fullscreen = true;
  if (options.renderScale) state_.renderScale = *options.renderScale;
}

void WindowStateKeeper::SetIcon(SDL_Window* window, const PictureSource& pictures) {
  if (!window) return;
  PixelImage icon = DrawAppIcon(64, pictures);
  // The surface borrows the icon's pixels, so icon must outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.Bytes().data(), icon.Width(), icon.Height(), 32,
                                                            icon.Width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

void WindowStateKeeper::Apply(SDL_Window* window) {
  if (!window) return;
  SDL_SetWindowMinimumSize(window, kMinWindowWidth, kMinWindowHeight);
  if (!state_.fullscreen) Place(window);
}

void WindowStateKeeper::Handle(const SDL_Event& ev, SDL_Window* window) {
  // The counter is above zero only after Place found both coordinates set, which the dereferences
  // below rely on.
  if (ev.type != SDL_WINDOWEVENT || !window || placementEventsLeft_ <= 0) return;
  --placementEventsLeft_;
  int top = 0, left = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0 && (top > 0 || left > 0)) {
    SDL_SetWindowPosition(window, *state_.x, *state_.y);
    placementEventsLeft_ = 0;
  }
}

void WindowStateKeeper::RememberWindowed(SDL_Window* window) {
  // A maximised or minimised size is not one to restore, so the last noted values stay.
  if (!window || IsFullscreen(window) || (SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)))
    return;
  SDL_GetWindowSize(window, &state_.width, &state_.height);
  int x = 0, y = 0;
  SDL_GetWindowPosition(window, &x, &y);
  state_.x = x;
  state_.y = y;
}

void WindowStateKeeper::RestoreWindowed(SDL_Window* window) {
  if (!window || IsFullscreen(window)) return;
  SDL_SetWindowSize(window, state_.width, state_.height);
  Place(window);
}

void WindowStateKeeper::Place(SDL_Window* window) {
  if (!state_.x || !state_.y || !OnSomeDisplay(*state_.x, *state_.y)) return;
  SDL_SetWindowPosition(window, *state_.x, *state_.y);
  // Bounds the wait to 20 window events, so a window that never reports borders is not
  // repositioned much later.
  placementEventsLeft_ = 20;
}

void WindowStateKeeper::Save(SDL_Window* window) {
  if (!window) return;
  RememberWindowed(window);
  state_.fullscreen = IsFullscreen(window);
  WindowSettings::Save(file_, state_);
}

}  // namespace aq
