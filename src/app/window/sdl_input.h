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
  void Handle(const SDL_Event& ev, InputSystem& input, int width, int height, bool pointerBlocked);

 private:
  void* controller_ = nullptr;  // SDL_GameController*
};

}  // namespace aq
