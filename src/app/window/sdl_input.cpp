/*
 * Translates SDL events into calls on the game's InputSystem. Handle is given one event at a time,
 * maps SDL codes through the small To functions and drops those with no counterpart. It also keeps
 * at most one game controller open, replacing it when it is unplugged. Mouse positions are
 * multiplied by the pointer scale, while finger positions are scaled by the size passed in.
 */
#include "app/window/sdl_input.h"

#include <SDL.h>

#include <optional>

#include "platform/input/input_system.h"

namespace aq {
namespace {

std::optional<KeyCode> ToKey(SDL_Keycode k) {
  // Letters, digits and function keys are mapped by offset, which needs both enums to number them
  // in a row: SDLK_c is two past SDLK_a and becomes two past KeyCode::A.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    // A key with no counterpart gives no value, and Handle then ignores it.
    default: return std::nullopt;
  }
}

std::optional<GamepadAxis> ToAxis(Uint8 a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
    // SDL reports the triggers as axes, so they are here and not among the buttons.
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::TriggerLeft;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::TriggerRight;
    default: return std::nullopt;
  }
}

std::optional<GamepadButton> ToButton(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
    default: return std::nullopt;
  }
}

// Touch ids are offset so they never collide with the mouse pointer's id.
int TouchId(SDL_FingerID f) { return 1 + static_cast<int>(f & 0x3fffffff); }

}  // namespace

SdlInput::SdlInput() {
  // The subsystem must be running before controllers can be listed. SDL counts these calls, and
  // the destructor makes the matching quit.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  OpenFirstController();
}

void SdlInput::SetPointerScale(float x, float y) {
  // Zero or a negative factor becomes 1, since a zero would put every mouse position at the edge.
  scaleX_ = x > 0 ? x : 1;
  scaleY_ = y > 0 ? y : 1;
}

void SdlInput::OpenFirstController() {
  // A controller in use is kept when another is plugged in.
  if (controller_) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    // Skips joysticks that SDL has no controller mapping for; one that fails to open is passed
    // over for the next.
    if (!SDL_IsGameController(i)) continue;
    if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
      controller_ = c;
      // Later events name the controller by instance id, not by the device index used in this
      // loop, so the id is what must be kept.
      controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      return;
    }
  }
}

SdlInput::~SdlInput() {
  // The controller is closed while its subsystem is still running.
  if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::Handle(const SDL_Event& ev, InputSystem& in, int w, int h, bool pointerBlocked) {
  auto px = [this](int x, int y) { return Vector2(static_cast<float>(x) * scaleX_, static_cast<float>(y) * scaleY_); };
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Dropping the system's key repeat makes a held key arrive as one KeyDown.
      if (ev.key.repeat) break;
      if (auto k = ToKey(ev.key.keysym.sym)) {
        if (ev.type == SDL_KEYDOWN) in.KeyDown(*k);
        else in.KeyUp(*k);
      }
      break;
    case SDL_MOUSEMOTION:
      if (pointerBlocked) break;
      // Motion with the left button held is a drag of the mouse pointer; otherwise it is plain
      // hovering.
      if (ev.motion.state & SDL_BUTTON_LMASK) in.PointerMove(InputSystem::kMousePointer, px(ev.motion.x, ev.motion.y));
      else in.MouseMove(px(ev.motion.x, ev.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events
      bool down = ev.type == SDL_MOUSEBUTTONDOWN;
      // Only presses are blocked. A release still goes through, so a press begun in the game does
      // not stay held when it ends over the overlay.
      if (pointerBlocked && down) break;
      // Left is 0, right is 1 and every other button is 2. Only the left one acts as a pointer,
      // like a finger.
      int button = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      if (button == 0) {
        if (down) in.PointerDown(InputSystem::kMousePointer, px(ev.button.x, ev.button.y));
        else in.PointerUp(InputSystem::kMousePointer, px(ev.button.x, ev.button.y));
      } else {
        in.MouseButton(button, down);
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      if (!pointerBlocked) in.MouseWheel(static_cast<float>(ev.wheel.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window: 0.5 with a width of 1280 is 640.
      Vector2 p{ev.tfinger.x * static_cast<float>(w), ev.tfinger.y * static_cast<float>(h)};
      int id = TouchId(ev.tfinger.fingerId);
      if (ev.type == SDL_FINGERDOWN) in.PointerDown(id, p);
      else if (ev.type == SDL_FINGERMOTION) in.PointerMove(id, p);
      else in.PointerUp(id, p);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:  // `which` is a device index here
      OpenFirstController();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:  // and an instance id here
      // Removing a controller that is not the open one changes nothing.
      if (controller_ && ev.cdevice.which == controllerId_) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
        controller_ = nullptr;
        controllerId_ = -1;
        // The lost controller can send no more releases, so everything held is let go. The handle
        // is cleared above because OpenFirstController returns at once while it is set; another
        // connected controller can then take over.
        in.ReleaseAll();
        OpenFirstController();
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      // Input from controllers other than the open one is ignored.
      if (ev.caxis.which != controllerId_) break;
      // Full travel of 32767 becomes 1.0; the lowest value, -32768, lands very slightly below -1.
      if (auto a = ToAxis(ev.caxis.axis)) in.GamepadAxisMoved(*a, static_cast<float>(ev.caxis.value) / 32767.0f);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (ev.cbutton.which != controllerId_) break;
      if (auto b = ToButton(ev.cbutton.button)) in.GamepadButtonChanged(*b, ev.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_WINDOWEVENT:
      // Keys released while another window has the focus are not reported here, so held input is
      // let go now and does not stick.
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in.ReleaseAll();
      break;
    default: break;
  }
}

}  // namespace aq
