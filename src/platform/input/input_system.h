#pragma once
// InputSystem: gathers each frame's input at the start of the frame. The window pushes
// pointer, touch, mouse, key and gamepad events between frames; scripts and code press
// named buttons and hold the joystick. Pointer presses go to the UI: an on-screen joystick,
// a touch button, or a button (clicked when released over it).
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/input/input_config.h"

namespace aq {

class Button;
class Joystick;
class TouchButton;

/// The shortest text that reads back to the same float (recorded input lines).
[[nodiscard]] std::string RecordedFloat(float v);

class InputSystem final : public System {
 public:
  /// Pointer id of the mouse's left button; touches use any other ids.
  static constexpr int kMousePointer = 0;

  InputSystem(World& world, InputConfig config);
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  /// The input system of the current world, or nullptr.
  [[nodiscard]] static InputSystem* Current();

  // Events from the window. Positions are screen pixels, y down (top-left origin). They
  // take effect at the start of the next frame, in the order they were pushed.
  void PointerDown(int id, Vector2 screenPx);
  void PointerMove(int id, Vector2 screenPx);
  void PointerUp(int id, Vector2 screenPx);
  /// The mouse moved without a held left button (hover position).
  void MouseMove(Vector2 screenPx);
  /// Mouse button 0 (left: the same as pointer kMousePointer), 1 (right) or 2 (middle).
  void MouseButton(int button, bool down);
  /// Wheel notches turned this frame (positive: away from the user).
  void MouseWheel(float notches);
  void KeyDown(KeyCode key);
  void KeyUp(KeyCode key);
  /// Stick axes -1..1 with +Y up; triggers 0..1.
  void GamepadAxisMoved(GamepadAxis axis, float value);
  void GamepadButtonChanged(GamepadButton button, bool down);
  /// Lets go of everything held (the window lost focus).
  void ReleaseAll();

  // Code and scripts.
  /// Presses a named touch button for exactly one frame: down and held in the next frame,
  /// released in the one after.
  void PressButton(std::string name);
  /// Holds (down) or lets go of a named touch button from code.
  void SetTouchButton(std::string name, bool down);
  /// Holds the joystick at value (each axis -1..1) from the next frame on, over keys and gamepad.
  void HoldJoystick(Vector2 value);
  /// Ends HoldJoystick; the joystick is let go in the next frame.
  void ReleaseJoystick();
  /// Holds (down) or lets go of a configured input button ("Fire1") from code, from the
  /// next frame on, as its keys would.
  void HoldButton(std::string name, bool down);
  /// Holds a configured axis at value from the next frame on, over keys, gamepad and mouse.
  void HoldAxis(std::string name, float value);
  /// Ends HoldAxis; the axis reads its keys, gamepad or mouse again from the next frame.
  void ReleaseAxis(std::string_view name);
  /// True for a button name of the configuration's buttons section.
  [[nodiscard]] bool HasButton(std::string_view name) const { return config_.buttons.contains(name); }
  /// True for an axis name of the configuration.
  [[nodiscard]] bool HasAxis(std::string_view name) const;
  /// While blocked (a full-screen ad shows), everything held is let go and no new input
  /// arrives; every read gives nothing. Presses still click the UI button on top (the
  /// ad's own close button), never a joystick or touch-controls button.
  void SetBlocked(bool blocked);
  [[nodiscard]] bool IsBlocked() const { return blocked_; }

  // Replays. While a recorder is set, every input call above (from the window, code or
  // scripts) is also written to it as one line; ApplyRecorded makes the same call again.
  using Recorder = std::function<void(const std::string& line)>;
  /// Sets (or, with an empty function, removes) the recorder.
  void SetRecorder(Recorder recorder) { recorder_ = std::move(recorder); }
  /// Makes the call a recorded line stands for; false when the line is not one.
  bool ApplyRecorded(std::string_view line);

  // Reads for the current frame.
  [[nodiscard]] bool GetKey(KeyCode key) const;
  [[nodiscard]] bool GetKeyDown(KeyCode key) const;
  [[nodiscard]] bool GetKeyUp(KeyCode key) const;
  [[nodiscard]] bool GetButton(std::string_view name) const;
  [[nodiscard]] bool GetButtonDown(std::string_view name) const;
  [[nodiscard]] bool GetButtonUp(std::string_view name) const;
  /// Smoothed axis value, -1..1 for keys and sticks; mouse axes are the frame's movement.
  [[nodiscard]] float GetAxis(std::string_view name) const;
  /// Unsmoothed: -1, 0 or 1 for keys; the stick's value; the mouse movement.
  [[nodiscard]] float GetAxisRaw(std::string_view name) const;
  [[nodiscard]] bool TouchButtonHeld(std::string_view name) const;
  [[nodiscard]] bool TouchButtonDown(std::string_view name) const;
  [[nodiscard]] bool TouchButtonUp(std::string_view name) const;
  /// Last known pointer position of the mouse, screen pixels, y down.
  [[nodiscard]] Vector2 MousePosition() const { return mousePosition_; }
  /// Mouse movement this frame, pixels, y down.
  [[nodiscard]] Vector2 MouseDelta() const { return blocked_ ? Vector2(0) : mouseDelta_; }
  [[nodiscard]] float WheelDelta() const { return blocked_ ? 0.0f : wheel_; }
  /// The joystick value keys, gamepad and scripts give this frame (length at most 1).
  [[nodiscard]] Vector2 VirtualStick() const { return virtualStick_; }
  /// Pointers that are down now.
  [[nodiscard]] int PointerCount() const { return static_cast<int>(pointers_.size()); }
  [[nodiscard]] const InputConfig& Config() const { return config_; }

  void InputSample() override;

 private:
  enum class EventKind {
    PointerDown,
    PointerMove,
    PointerUp,
    MouseMove,
    MouseButton,
    Wheel,
    KeyDown,
    KeyUp,
    PadAxis,
    PadButton,
    Press,
    TouchSet,
    ReleaseAll
  };
  struct Event {
    explicit Event(EventKind k, int i = 0, Vector2 p = Vector2(0)) : kind(k), id(i), position(p) {}
    EventKind kind;
    int id = 0;
    Vector2 position{0};
    float value = 0;
    bool down = false;
    std::string name;
  };
  struct Pointer {
    Vector2 position{0};
    Ref<Joystick> joystick;
    Ref<TouchButton> touchButton;
    Ref<Button> button;
  };
  struct NamedState {
    bool held = false;
    bool down = false;
    bool up = false;
  };

  void Push(Event e);
  void Record(const std::string& line) const {
    if (recorder_) recorder_(line);
  }
  [[nodiscard]] static std::string EventLine(const Event& e);
  void Apply(const Event& e);
  void OnPointerDown(int id, Vector2 p);
  void OnPointerMove(int id, Vector2 p);
  void OnPointerUp(int id, Vector2 p, bool cancelled);
  void SetKey(KeyCode key, bool down);
  void LetGoOfEverything();
  void UpdateTouchButtons();
  void UpdateButtons();
  void UpdateAxes(float dt);
  void UpdateVirtualStick();
  [[nodiscard]] bool AnyHeld(const InputConfig::Binding& b) const;
  [[nodiscard]] bool AnyDownEvent(const InputConfig::Binding& b) const;
  [[nodiscard]] float KeyDirection(const std::vector<KeyCode>& pos, const std::vector<KeyCode>& neg) const;
  [[nodiscard]] float PadAxis(GamepadAxis a, float deadZone) const;

  World& world_;
  InputConfig config_;
  std::vector<Event> pending_;
  std::map<int, Pointer> pointers_;
  std::array<bool, kKeyCodeCount> keyHeld_{};
  std::array<bool, kKeyCodeCount> keyDown_{};
  std::array<bool, kKeyCodeCount> keyUp_{};
  std::array<float, kGamepadAxisCount> padAxes_{};
  std::array<bool, kGamepadButtonCount> padHeld_{};
  std::array<bool, kGamepadButtonCount> padDown_{};
  Vector2 mousePosition_{0};
  Vector2 mouseDelta_{0};
  float wheel_ = 0;
  std::map<std::string, NamedState, std::less<>> touch_;
  struct HeldName {
    bool held = false;
    bool listed = false;  // a source names it this frame
  };
  std::map<std::string, HeldName, std::less<>> touchHeld_;  // scratch of UpdateTouchButtons
  std::map<std::string, int, std::less<>> touchDownEvents_;  // presses seen in this frame's events
  std::map<std::string, int, std::less<>> touchUpEvents_;
  std::set<std::string, std::less<>> touchByCode_;
  std::set<std::string, std::less<>> buttonsByCode_;
  std::map<std::string, float, std::less<>> axesByCode_;
  std::vector<std::string> pulses_;  // pressed for this frame only
  std::map<std::string, NamedState, std::less<>> buttons_;
  struct AxisState {
    float keys = 0;   // eased value of the keys
    float value = 0;  // what GetAxis reads
    float raw = 0;    // what GetAxisRaw reads
  };
  std::map<std::string, AxisState, std::less<>> axes_;
  Vector2 virtualStick_{0};
  Vector2 heldStick_{0};
  bool holdingStick_ = false;
  bool blocked_ = false;
  bool releasedForBlock_ = false;
  Recorder recorder_;
};

}  // namespace aq
