#pragma once
// Joystick: the on-screen stick of the touch controls. A finger on its area (the object's
// RectTransform, which needs a raycast target such as an Image) drags the thumb; keys, the
// gamepad and scripts drive it too when no finger does. It moves and turns a target
// object as configured and raises move-start and move-end events bound in scene data.
//
// Game rules hook in by subclassing: AcceptDrag can refuse drag events (the thumb then
// stays where it was) and OnRelease runs before the joystick's own release handling.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/ui/ui_components.h"

namespace aq {

/// How the joystick drives its target.
enum class JoystickMoveMode {
  /// Moves nothing; game code reads the value.
  None,
  /// Walks in the stick's direction (relative to the camera's heading when one is set)
  /// and turns to face where it walks.
  Free,
  /// The stick's vertical axis walks along the target's own forward, the horizontal turns it.
  Steer,
};

class Joystick : public Behaviour {
  AQ_COMPONENT(Joystick)

  /// The handle drawn inside the area; it follows accepted drags.
  Ref<RectTransform> thumb;
  /// How far the thumb travels, as a fraction of half the area's smaller side.
  float handleRange = 1.0f;
  /// Stick values shorter than this read 0.
  float deadZone = 0.1f;
  /// Called when a finger (or the keys) starts holding the stick.
  std::vector<ButtonBinding> onMoveStart;
  /// Called when it lets go, after the stick has returned to rest.
  std::vector<ButtonBinding> onMoveEnd;
  /// Object moved and turned; empty moves nothing.
  Ref<GameObject> target;
  JoystickMoveMode moveMode = JoystickMoveMode::Free;
  /// Walking speed at full tilt, units per second.
  float moveSpeed = 5.0f;
  /// Turning speed, degrees per second; 0 or less turns at once (Free mode).
  float turnRate = 540.0f;
  /// Directions are taken relative to this object's heading (usually the camera).
  Ref<GameObject> cameraTransform;
  /// Follow the keyboard, gamepad and scripted stick while no finger holds it.
  bool followKeyboard = true;

  /// Stick value, each axis -1..1 (x right, y up), length at most 1.
  [[nodiscard]] Vector2 value() const { return value_; }
  [[nodiscard]] float Horizontal() const { return value_.x; }
  [[nodiscard]] float Vertical() const { return value_.y; }
  /// True while a finger, the keys or a script hold the stick.
  [[nodiscard]] bool IsHeld() const { return pointer_ != kNoPointer || virtualHeld_; }
  /// Drag events taken and refused since the joystick was created.
  [[nodiscard]] int acceptedDrags() const { return acceptedDrags_; }
  [[nodiscard]] int refusedDrags() const { return refusedDrags_; }

  // Driven by the input system; positions are screen pixels, y down.
  /// A finger touched the area; ignored while another finger holds the stick.
  void PointerDown(int pointerId, Vector2 screenPx);
  /// The holding finger moved.
  void PointerDrag(int pointerId, Vector2 screenPx);
  /// The holding finger was lifted.
  void PointerUp(int pointerId);
  /// This frame's stick from keys, gamepad or scripts; used while no finger holds it.
  void FeedVirtual(Vector2 stick);

  /// Every enabled joystick on an active object, in the order they were enabled.
  [[nodiscard]] static std::vector<Joystick*> ActiveJoysticks();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  /// A drag event arrived; false refuses it (the thumb and the value stay as they were).
  virtual bool AcceptDrag() { return true; }
  /// The stick is being let go; runs before the thumb returns and onMoveEnd is called.
  virtual void OnRelease() {}
  /// Applies one frame of movement; the default sets the target's transform.
  virtual void MoveTarget(GameObject& target, const Vector3& displacement, const Quaternion& rotation);

 private:
  static constexpr int kNoPointer = -1000000;
  void Begin();
  void Drag(Vector2 raw);
  void End();
  void ShowThumb(Vector2 raw);
  [[nodiscard]] Vector2 ScreenToStick(Vector2 screenPx) const;

  Vector2 value_{0};
  int pointer_ = kNoPointer;
  bool virtualHeld_ = false;
  int acceptedDrags_ = 0;
  int refusedDrags_ = 0;
};

}  // namespace aq
