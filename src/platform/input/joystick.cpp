/*
 * Turns finger or key input into a stick value and moves a target with it each frame. Two sources
 * share one path: the pointer methods and FeedVirtual go through Begin at the start of a hold,
 * Drag for each position and End on letting go, and a finger takes precedence over the keys. Drag
 * clamps the position, places the thumb and stores value_, which Update later turns into a
 * displacement and a rotation for MoveTarget. Enabled sticks also sit in a shared list that
 * ActiveJoysticks reads.
 */
#include "platform/input/joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"

namespace aq {
namespace {

// Holds Refs rather than raw pointers, so an entry whose joystick is gone can be recognised and
// dropped.
std::vector<Ref<Joystick>>& Registry() {
  static std::vector<Ref<Joystick>> r;
  return r;
}

// Shortens only what is too long: (3, 4) has length 5 and becomes (0.6, 0.8), while (0.3, 0.4)
// passes unchanged. A NaN or infinite axis gives rest.
Vector2 ClampLength(Vector2 v) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) return Vector2(0);
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  return len > 1.0f ? v / len : v;
}

// Flattened heading of an object: forward and right on the ground plane.
void Heading(const GameObject* go, Vector3& forward, Vector3& right) {
  forward = Vec3::forward;
  if (go) {
    Vector3 f = go->transform()->forward();
    f.y = 0;
    // A heading straight up or down is almost nothing once flattened, so world forward stays
    // rather than normalising a length near 0.
    if (Math::Magnitude(f) > 1e-5f) forward = Math::Normalized(f);
  }
  right = Vector3(forward.z, 0, -forward.x);
}

}  // namespace

AQ_DEFINE_TYPE(Joystick, Behaviour)
void Joystick::Reflect(TypeBuilder<Joystick>& t) {
  t.Field("thumb", &Joystick::thumb)
      .Field("handleRange", &Joystick::handleRange)
      .Field("deadZone", &Joystick::deadZone)
      .Field("onMoveStart", &Joystick::onMoveStart)
      .Field("onMoveEnd", &Joystick::onMoveEnd)
      .Field("target", &Joystick::target)
      .Field("moveMode", &Joystick::moveMode)
      .Field("moveSpeed", &Joystick::moveSpeed)
      .Field("turnRate", &Joystick::turnRate)
      .Field("cameraTransform", &Joystick::cameraTransform)
      .Field("followKeyboard", &Joystick::followKeyboard);
}

std::vector<Joystick*> Joystick::ActiveJoysticks() {
  auto& reg = Registry();
  std::erase_if(reg, [](const Ref<Joystick>& r) { return !r; });
  std::vector<Joystick*> out;
  for (const Ref<Joystick>& r : reg)
    if (r->isActiveAndEnabled()) out.push_back(r.Get());
  return out;
}

void Joystick::OnEnable() {
  auto& reg = Registry();
  if (std::find(reg.begin(), reg.end(), Ref<Joystick>(this)) == reg.end()) reg.emplace_back(this);
}

void Joystick::OnDisable() {
  std::erase_if(Registry(), [this](const Ref<Joystick>& r) { return !r || r.Get() == this; });
  // A hidden stick rests; no events, since no finger was lifted.
  pointer_ = kNoPointer;
  virtualHeld_ = false;
  value_ = Vector2(0);
  ShowThumb(Vector2(0));
}

void Joystick::PointerDown(int pointerId, Vector2 screenPx) {
  if (pointer_ != kNoPointer) return;
  // Read before the flag is cleared below, as it decides whether onMoveStart is due.
  const bool wasHeld = virtualHeld_;
  pointer_ = pointerId;
  virtualHeld_ = false;
  // A finger that takes over from the keys continues the same move.
  if (!wasHeld) Begin();
  // Touching the area counts as the first drag, so the thumb jumps under the finger.
  Drag(ScreenToStick(screenPx));
}

void Joystick::PointerDrag(int pointerId, Vector2 screenPx) {
  if (pointerId != pointer_ || pointer_ == kNoPointer) return;
  Drag(ScreenToStick(screenPx));
}

void Joystick::PointerUp(int pointerId) {
  if (pointerId != pointer_ || pointer_ == kNoPointer) return;
  pointer_ = kNoPointer;
  End();
}

void Joystick::FeedVirtual(Vector2 stick) {
  if (!followKeyboard || pointer_ != kNoPointer) return;
  // A NaN or infinite axis counts as letting go, just as (0, 0) does.
  const bool active = std::isfinite(stick.x) && std::isfinite(stick.y) && (stick.x != 0 || stick.y != 0);
  if (active) {
    if (!virtualHeld_) {
      virtualHeld_ = true;
      Begin();
    }
    Drag(stick);
  } else if (virtualHeld_) {
    virtualHeld_ = false;
    End();
  }
}

void Joystick::Begin() {
  CallBindings(onMoveStart, "Joystick '" + (gameObject() ? gameObject()->name : std::string()) + "' move start");
}

void Joystick::Drag(Vector2 raw) {
  if (!AcceptDrag()) {
    ++refusedDrags_;
    return;
  }
  ++acceptedDrags_;
  raw = ClampLength(raw);
  ShowThumb(raw);
  const float len = std::sqrt(raw.x * raw.x + raw.y * raw.y);
  // The thumb has already moved, so a small tilt shows but reads 0: with deadZone 0.1, (0.06,
  // 0.05) is about 0.08 long and gives (0, 0). Values past the zone are not rescaled.
  value_ = len < deadZone ? Vector2(0) : raw;
}

void Joystick::End() {
  OnRelease();
  value_ = Vector2(0);
  ShowThumb(Vector2(0));
  CallBindings(onMoveEnd, "Joystick '" + (gameObject() ? gameObject()->name : std::string()) + "' move end");
}

Vector2 Joystick::ScreenToStick(Vector2 screenPx) const {
  const auto* rt = GetComponent<RectTransform>();
  if (!rt) return Vector2(0);
  const Rect r = rt->ScreenRect(Screen::size());
  // For a 200 by 100 area and handleRange 1, half is 50, so a finger 25 pixels above the centre
  // gives (0, 0.5).
  const float half = std::min(r.width, r.height) * 0.5f * handleRange;
  // Written as a negation so that a NaN size is caught too, not only an empty area.
  if (!(half > 1e-3f)) return Vector2(0);
  const Vector2 d = screenPx - r.center();
  return {d.x / half, -d.y / half};  // screen y runs down, the stick's up
}

void Joystick::ShowThumb(Vector2 raw) {
  RectTransform* t = thumb.Get();
  const auto* rt = GetComponent<RectTransform>();
  if (!t || !rt) return;
  // The canvas rectangle, not the screen one, because anchoredPosition is not in screen pixels.
  const Rect r = rt->CanvasRect(Screen::size());
  const float half = std::min(r.width, r.height) * 0.5f * handleRange;
  t->anchoredPosition = raw * (std::isfinite(half) ? half : 0.0f);
}

void Joystick::Update() {
  GameObject* go = target.Get();
  if (!go || moveMode == JoystickMoveMode::None || (value_.x == 0 && value_.y == 0)) return;
  const float dt = Time::deltaTime();
  Transform* tr = go->transform();
  const Quaternion current = tr->rotation();
  if (moveMode == JoystickMoveMode::Free) {
    Vector3 forward, right;
    Heading(cameraTransform.Get(), forward, right);
    // Not normalised, so the tilt sets the speed: half tilt at moveSpeed 5 walks 2.5 units per
    // second.
    const Vector3 dir = forward * value_.y + right * value_.x;
    Quaternion rotation = current;
    if (Math::Magnitude(dir) > 1e-5f) {
      const Quaternion facing = Math::LookRotation(Math::Normalized(dir), Vec3::up);
      // At 540 degrees per second and a frame of 1/60 second, the target turns by at most 9
      // degrees.
      rotation = turnRate > 0 ? Math::RotateTowards(current, facing, turnRate * dt) : facing;
    }
    MoveTarget(*go, dir * moveSpeed * dt, rotation);
    return;
  }
  // Steer: turn about the vertical, then walk along the (new) heading.
  const Quaternion rotation = Math::AngleAxis(value_.x * turnRate * dt, Vec3::up) * current;
  Vector3 forward = rotation * Vec3::forward;
  forward.y = 0;
  forward = Math::Normalized(forward);
  MoveTarget(*go, forward * (value_.y * moveSpeed * dt), rotation);
}

void Joystick::MoveTarget(GameObject& go, const Vector3& displacement, const Quaternion& rotation) {
  Transform* tr = go.transform();
  tr->SetPosition(tr->position() + displacement);
  tr->SetRotation(rotation);
}

}  // namespace aq
