#pragma once
// Hands SDL's keyboard, mouse, touch and game-controller events to the engine's input system.
union SDL_Event;

namespace aq {

class InputSystem;

class SdlInput {
 public:
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;
  /// Passes one event on; pointerBlocked drops pointer events (the overlay has them).
  /// width and height are the drawable's pixels, which touches are scaled to.
  void Handle(const SDL_Event& ev, InputSystem& input, int width, int height, bool pointerBlocked);
  /// Drawable pixels per window point: mouse positions arrive in points and are scaled to
  /// the pixels the UI is laid out in (2 on a typical high-DPI screen).
  void SetPointerScale(float x, float y);
  /// True while a game controller is open (one at a time; another takes over when it goes).
  [[nodiscard]] bool HasController() const { return controller_ != nullptr; }

 private:
  void OpenFirstController();
  void* controller_ = nullptr;  // SDL_GameController*
  int controllerId_ = -1;       // its joystick instance id
  float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace aq
