/*
 * Turns input events that arrive between frames into one stable picture of held, pressed and
 * released states that game code reads for the rest of the frame. The event calls build an Event
 * and queue it through Push; InputSample then clears last frame's edges, runs the queue through
 * Apply, and derives touch buttons, buttons, axes and the virtual stick, in that order. The
 * joystick, button and axis holds made from code skip the queue and write their state directly, to
 * be picked up by the next InputSample. The blocked flag cuts across all of this: it stops new
 * presses, while releases still go through.
 */
#include "platform/input/input_system.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/core/screen.h"
#include "platform/input/joystick.h"
#include "platform/input/touch_button.h"
#include "platform/ui/pointer_router.h"

namespace aq {
namespace {

// Maps a key outside 1 to kKeyCodeCount - 1 to slot 0, which stands for no key. SetKey refuses
// slot 0, so it stays false and any result can index the key arrays.
std::size_t KeyIndex(KeyCode k) {
  const int i = static_cast<int>(k);
  return i > 0 && i < kKeyCodeCount ? static_cast<std::size_t>(i) : 0;
}


bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

// Shortest text that reads back to the same float.
std::string RecordedFloat(float v) {
  // The shortest form of a float fits well within 32 characters, so the conversion cannot run out
  // of room and its error code needs no check.
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

namespace {
// NaN has to be caught before the clamp, because std::clamp would hand it back unchanged. Infinity
// also becomes 0, not 1.
float Clamp1(float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; }

// What a press at a point reaches: the nearest joystick, touch button or button above
// the topmost raycast target.
void FindPressTarget(const World& world, Vector2 p, Ref<Joystick>& joystick, Ref<TouchButton>& touch,
                     Ref<Button>& button) {
  // Walking up the parents lets a press on a child, such as a label, reach the control that
  // contains it. At most one of the three references is set, and none when nothing is hit; on the
  // same object a joystick wins over a touch button, and that over a button.
  const PointerHit hit = PointerRouter::Raycast(world, p, Screen::size());
  for (Transform* t = hit.target ? hit.target->transform() : nullptr; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (auto* j = go->GetComponent<Joystick>(); j && j->isActiveAndEnabled()) {
      joystick = j;
      return;
    }
    if (auto* tb = go->GetComponent<TouchButton>(); tb && tb->enabled()) {
      touch = tb;
      return;
    }
    // A button that is not interactable still takes the press and ends the walk, so nothing behind
    // it in the hierarchy reacts; OnPointerUp checks interactable before clicking.
    if (auto* b = go->GetComponent<Button>(); b && b->enabled()) {
      button = b;
      return;
    }
  }
}

}  // namespace

InputSystem::InputSystem(World& world, InputConfig config) : world_(world), config_(std::move(config)) {}

InputSystem::~InputSystem() = default;

InputSystem* InputSystem::Current() {
  World* world = World::CurrentOrNull();
  return world ? world->GetSystem<InputSystem>() : nullptr;
}

// --- events -------------------------------------------------------------------------

void InputSystem::PointerDown(int id, Vector2 p) { Push(Event(EventKind::PointerDown, id, p)); }
void InputSystem::PointerMove(int id, Vector2 p) { Push(Event(EventKind::PointerMove, id, p)); }
void InputSystem::PointerUp(int id, Vector2 p) { Push(Event(EventKind::PointerUp, id, p)); }
void InputSystem::MouseMove(Vector2 p) { Push(Event(EventKind::MouseMove, 0, p)); }
// Carries no position: Apply uses the mouse position reached at that point in the queue, so a move
// pushed before the press decides where it lands.
void InputSystem::MouseButton(int button, bool down) {
  Event e(EventKind::MouseButton, button);
  e.down = down;
  Push(std::move(e));
}
void InputSystem::MouseWheel(float notches) {
  Event e(EventKind::Wheel);
  e.value = notches;
  Push(std::move(e));
}
void InputSystem::KeyDown(KeyCode key) { Push(Event(EventKind::KeyDown, static_cast<int>(key))); }
void InputSystem::KeyUp(KeyCode key) { Push(Event(EventKind::KeyUp, static_cast<int>(key))); }
void InputSystem::GamepadAxisMoved(GamepadAxis axis, float value) {
  Event e(EventKind::PadAxis, static_cast<int>(axis));
  e.value = value;
  Push(std::move(e));
}
void InputSystem::GamepadButtonChanged(GamepadButton button, bool down) {
  Event e(EventKind::PadButton, static_cast<int>(button));
  e.down = down;
  Push(std::move(e));
}
void InputSystem::ReleaseAll() { Push(Event(EventKind::ReleaseAll)); }

void InputSystem::PressButton(std::string name) {
  Event e(EventKind::Press);
  e.name = std::move(name);
  Push(std::move(e));
}

void InputSystem::SetTouchButton(std::string name, bool down) {
  Event e(EventKind::TouchSet);
  e.name = std::move(name);
  e.down = down;
  Push(std::move(e));
}

void InputSystem::Push(Event e) {
  // The line has to be built before the event is moved into the queue, which empties its name.
  if (recorder_) recorder_(EventLine(e));
  pending_.push_back(std::move(e));
}

void InputSystem::HoldJoystick(Vector2 value) {
  if (recorder_) recorder_("stick " + RecordedFloat(value.x) + " " + RecordedFloat(value.y));
  // One non-finite component zeroes the whole vector. Otherwise the axes are clamped one by one
  // and UpdateVirtualStick limits the length: (3, -0.5) is stored as (1, -0.5) and read as about
  // (0.89, -0.45).
  heldStick_ = Finite(value) ? Vector2(Clamp1(value.x), Clamp1(value.y)) : Vector2(0);
  holdingStick_ = true;
}

void InputSystem::ReleaseJoystick() {
  Record("stick-release");
  holdingStick_ = false;
  heldStick_ = Vector2(0);
}

// Holding twice is the same as holding once, since this is a set. A name missing from the
// configured buttons has no effect, because UpdateButtons looks up configured names alone.
void InputSystem::HoldButton(std::string name, bool down) {
  if (recorder_) recorder_(std::string("hold-button ") + (down ? "1 " : "0 ") + name);
  if (down) buttonsByCode_.insert(std::move(name));
  else buttonsByCode_.erase(name);
}

void InputSystem::HoldAxis(std::string name, float value) {
  if (recorder_) recorder_("hold-axis " + RecordedFloat(value) + " " + name);
  // Not clamped, unlike the joystick. Being in the map is what overrides the axis, so holding 0
  // pins it at 0 until ReleaseAxis removes the entry.
  axesByCode_[std::move(name)] = std::isfinite(value) ? value : 0.0f;
}

void InputSystem::ReleaseAxis(std::string_view name) {
  if (recorder_) recorder_("release-axis " + std::string(name));
  if (auto it = axesByCode_.find(name); it != axesByCode_.end()) axesByCode_.erase(it);
}

bool InputSystem::HasAxis(std::string_view name) const {
  for (const InputConfig::Axis& a : config_.axes)
    if (a.name == name) return true;
  return false;
}

// Flips the flag and nothing more. GetKey, GetAxis and the other reads that test it go quiet at
// once; letting go of held input waits for the next InputSample.
void InputSystem::SetBlocked(bool blocked) { blocked_ = blocked; }

// --- frame ------------------------------------------------------------------------------

void InputSystem::InputSample() {
  // Edges and per-frame counts last one frame, so they are cleared before any event is applied.
  // The held arrays are kept, as they carry over until a release.
  keyDown_.fill(false);
  keyUp_.fill(false);
  padDown_.fill(false);
  touchDownEvents_.clear();
  touchUpEvents_.clear();
  pulses_.clear();
  // Taken before the events run, so the delta covers the whole frame: moves from 100 to 104 to 110
  // give 10.
  const Vector2 lastMouse = mousePosition_;
  wheel_ = 0;

  // Runs once per block, on the first sample after it starts; unblocking arms it again. It must
  // follow the clears above, or the key releases it reports would be wiped.
  if (blocked_ && !releasedForBlock_) LetGoOfEverything();
  releasedForBlock_ = blocked_;

  // Handlers reached from here (bindings, joystick hooks) may push more events; those
  // are handled in this frame too, in order.
  std::vector<Event> events;
  events.swap(pending_);
  // An index loop, because the insert below can reallocate the vector. Handlers push into
  // pending_, not events, so the reference given to Apply stays valid during the call.
  for (std::size_t i = 0; i < events.size(); ++i) {
    Apply(events[i]);
    if (!pending_.empty()) {
      events.insert(events.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
      pending_.clear();
    }
  }

  // Must be set before UpdateAxes, which builds the mouse axes from it.
  mouseDelta_ = mousePosition_ - lastMouse;
  const float dt = world_.time.unscaledDeltaTime;
  UpdateTouchButtons();
  UpdateButtons();
  UpdateAxes(dt);
  UpdateVirtualStick();
  // Sent even when the value is zero, so that joysticks also learn that the stick was let go.
  for (Joystick* j : Joystick::ActiveJoysticks()) j->FeedVirtual(virtualStick_);
}

// While blocked, presses are dropped but releases pass, so nothing stays held after its release
// has arrived.
void InputSystem::Apply(const Event& e) {
  const bool downBlocked = blocked_;
  switch (e.kind) {
    case EventKind::PointerDown:
      if (Finite(e.position)) OnPointerDown(e.id, e.position);
      break;
    case EventKind::PointerMove:
      if (Finite(e.position)) OnPointerMove(e.id, e.position);
      break;
    case EventKind::PointerUp:
      // A release with a bad position is still handled, at the last mouse position; dropping it
      // would leave the pointer down for good.
      OnPointerUp(e.id, Finite(e.position) ? e.position : mousePosition_, false);
      break;
    case EventKind::MouseMove:
      if (Finite(e.position)) mousePosition_ = e.position;
      break;
    case EventKind::MouseButton:
      // The left button takes the pointer path, which also sets the Mouse0 key. It is not stopped
      // here while blocked, because OnPointerDown decides what a blocked press may reach.
      if (e.id == 0) {
        if (e.down) OnPointerDown(kMousePointer, mousePosition_);
        if (!e.down) OnPointerUp(kMousePointer, mousePosition_, false);
      } else if (MouseButtonKey(e.id) != KeyCode::None && (!e.down || !downBlocked)) {
        SetKey(MouseButtonKey(e.id), e.down);
      }
      break;
    case EventKind::Wheel:
      if (!downBlocked && std::isfinite(e.value)) wheel_ += e.value;
      break;
    case EventKind::KeyDown:
      if (!downBlocked) SetKey(static_cast<KeyCode>(e.id), true);
      break;
    case EventKind::KeyUp:
      SetKey(static_cast<KeyCode>(e.id), false);
      break;
    case EventKind::PadAxis:
      if (e.id >= 0 && e.id < kGamepadAxisCount)
        padAxes_[static_cast<std::size_t>(e.id)] = downBlocked ? 0.0f : Clamp1(e.value);
      break;
    case EventKind::PadButton:
      if (e.id >= 0 && e.id < kGamepadButtonCount && (!e.down || !downBlocked)) {
        const auto i = static_cast<std::size_t>(e.id);
        // A repeated down gives no second edge. The gamepad has no release edges; UpdateButtons
        // finds a release by comparing with the previous held state.
        if (e.down && !padHeld_[i]) padDown_[i] = true;
        padHeld_[i] = e.down;
      }
      break;
    case EventKind::Press:
      if (!downBlocked && !e.name.empty()) {
        // The pulse makes the name held for this frame. It is gone at the next sample, where
        // UpdateTouchButtons sees held turn false and reports the release.
        pulses_.push_back(e.name);
        ++touchDownEvents_[e.name];
      }
      break;
    case EventKind::TouchSet:
      if (e.name.empty()) break;
      if (e.down && !downBlocked) {
        // The count rises only when the name was not yet held from code, so repeated calls make
        // one press.
        if (touchByCode_.insert(e.name).second) ++touchDownEvents_[e.name];
      } else if (!e.down && touchByCode_.erase(e.name) > 0) {
        ++touchUpEvents_[e.name];
      }
      break;
    case EventKind::ReleaseAll:
      LetGoOfEverything();
      break;
  }
}

// Edges are set on a change of state, so key repeat yields a single down. A tap that starts and
// ends within one frame leaves both edges set with the key not held.
void InputSystem::SetKey(KeyCode key, bool down) {
  const std::size_t i = KeyIndex(key);
  if (i == 0) return;
  if (down && !keyHeld_[i]) keyDown_[i] = true;
  if (!down && keyHeld_[i]) keyUp_[i] = true;
  keyHeld_[i] = down;
}

void InputSystem::OnPointerDown(int id, Vector2 p) {
  if (id == kMousePointer) {
    mousePosition_ = p;
    if (!blocked_) SetKey(KeyCode::Mouse0, true);
  }
  if (pointers_.contains(id)) {
    OnPointerMove(id, p);  // a second down for a held pointer is only a move
    return;
  }
  // The entry is created even if the press hits nothing, so PointerCount includes it. What is
  // found now stays bound to the pointer until release, wherever it moves.
  Pointer& ptr = pointers_[id];
  ptr.position = p;
  FindPressTarget(world_, p, ptr.joystick, ptr.touchButton, ptr.button);
  if (blocked_) {
    // What covers the game while input is blocked (a full-screen ad) keeps its own
    // buttons, so a player can close it; the game's controls get nothing.
    ptr.joystick.Reset();
    ptr.touchButton.Reset();
  }
  if (Joystick* j = ptr.joystick.Get()) j->PointerDown(id, p);
  // Counted as an event because a quick tap may be over before UpdateTouchButtons runs: with down
  // and up in one frame the name reads down and up, but not held.
  if (TouchButton* tb = ptr.touchButton.Get(); tb && !tb->buttonName.empty()) ++touchDownEvents_[tb->buttonName];
}

void InputSystem::OnPointerMove(int id, Vector2 p) {
  if (id == kMousePointer) mousePosition_ = p;
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  it->second.position = p;
  // The drag goes to the joystick that took the press, even when the pointer has left its area.
  if (Joystick* j = it->second.joystick.Get()) j->PointerDrag(id, p);
}

void InputSystem::OnPointerUp(int id, Vector2 p, bool cancelled) {
  if (id == kMousePointer) {
    mousePosition_ = p;
    SetKey(KeyCode::Mouse0, false);
  }
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // Copied and erased before any handler runs, so code called from here already sees the pointer
  // as up.
  const Pointer ptr = it->second;
  pointers_.erase(it);
  if (Joystick* j = ptr.joystick.Get()) j->PointerUp(id);
  if (TouchButton* tb = ptr.touchButton.Get(); tb && !tb->buttonName.empty()) ++touchUpEvents_[tb->buttonName];
  if (Button* b = ptr.button.Get(); b && !cancelled) {
    // A button is clicked when the press ends over the same button.
    Ref<Joystick> j;
    Ref<TouchButton> tb;
    Ref<Button> under;
    FindPressTarget(world_, p, j, tb, under);
    // Dragging off the button cancels the click, and dragging back before release restores it.
    // Interactable is tested now, not at the press.
    if (under.Get() == b && b->interactable) b->Press();
  }
}

void InputSystem::LetGoOfEverything() {
  // The ids are copied first because OnPointerUp erases from the map being walked. Passing
  // cancelled as true keeps these releases from clicking buttons.
  std::vector<int> ids;
  for (const auto& [id, ptr] : pointers_) ids.push_back(id);
  for (int id : ids) OnPointerUp(id, pointers_[id].position, true);
  // Goes through SetKey so that held keys report a release this frame.
  for (int k = 1; k < kKeyCodeCount; ++k) SetKey(static_cast<KeyCode>(k), false);
  padHeld_.fill(false);
  padAxes_.fill(0.0f);
  for (const std::string& name : touchByCode_) ++touchUpEvents_[name];
  touchByCode_.clear();
  buttonsByCode_.clear();
  axesByCode_.clear();
  holdingStick_ = false;
  heldStick_ = Vector2(0);
}

bool InputSystem::AnyHeld(const InputConfig::Binding& b) const {
  for (KeyCode k : b.keys)
    if (keyHeld_[KeyIndex(k)] && KeyIndex(k) != 0) return true;
  // The enum value indexes padHeld_ directly, so bindings must hold values below
  // kGamepadButtonCount.
  for (GamepadButton g : b.gamepad)
    if (padHeld_[static_cast<std::size_t>(g)]) return true;
  return false;
}

// Sees presses that AnyHeld misses, such as a tap already released, or a second bound key pressed
// while the first is still down.
bool InputSystem::AnyDownEvent(const InputConfig::Binding& b) const {
  for (KeyCode k : b.keys)
    if (keyDown_[KeyIndex(k)] && KeyIndex(k) != 0) return true;
  for (GamepadButton g : b.gamepad)
    if (padDown_[static_cast<std::size_t>(g)]) return true;
  return false;
}

void InputSystem::UpdateTouchButtons() {
  // Names that can be held this frame: configured ones, held UI buttons, code and pulses.
  // The scratch table keeps every name once seen, so a steady frame inserts nothing.
  for (auto& [name, h] : touchHeld_) h = {};
  // Sources are combined with OR, so one that reports false cannot undo another that holds the
  // name.
  auto mark = [this](std::string_view name, bool held) {
    auto it = touchHeld_.find(name);
    if (it == touchHeld_.end()) it = touchHeld_.try_emplace(std::string(name)).first;
    it->second.listed = true;
    it->second.held = it->second.held || held;
  };
  for (const auto& [name, binding] : config_.touchButtons) mark(name, AnyHeld(binding));
  for (auto& [id, ptr] : pointers_) {
    TouchButton* tb = ptr.touchButton.Get();
    if (!tb) continue;
    if (!tb->isActiveAndEnabled()) {
      // A button hidden under the finger lets go.
      if (!tb->buttonName.empty()) ++touchUpEvents_[tb->buttonName];
      // Dropping the reference keeps the later pointer release from counting a second up for this
      // button.
      ptr.touchButton.Reset();
      continue;
    }
    if (!tb->buttonName.empty()) mark(tb->buttonName, true);
  }
  for (const std::string& name : touchByCode_) mark(name, true);
  for (const std::string& name : pulses_) mark(name, true);
  for (const auto& [name, n] : touchDownEvents_) mark(name, false);
  for (const auto& [name, n] : touchUpEvents_) mark(name, false);
  // Names active last frame are listed too, so that one which just lost its last source gets its
  // release and is then removed.
  for (const auto& [name, state] : touch_) mark(name, false);

  // Each name reads only its own previous state, so touch_ is updated in place.
  for (const auto& [name, h] : touchHeld_) {
    if (!h.listed) continue;
    const auto prevIt = touch_.find(name);
    const bool prev = prevIt != touch_.end() && prevIt->second.held;
    const auto binding = config_.touchButtons.find(name);
    const bool keyDown = binding != config_.touchButtons.end() && AnyDownEvent(binding->second);
    NamedState s;
    s.held = h.held && !blocked_;
    // A fresh key press counts even when the name is already held: with J and K bound to one name,
    // pressing K while holding J gives a second down.
    s.down = !blocked_ && ((s.held && !prev) || touchDownEvents_.contains(name) || keyDown);
    // No release is reported while another source still holds the name, for example when the
    // finger lifts but a bound key stays down.
    s.up = (!s.held && prev) || (!s.held && touchUpEvents_.contains(name));
    // An entry outlives the hold by one frame: down and held, then up, then all false and erased.
    // The loop walks touchHeld_, so erasing from touch_ is fine.
    if (s.held || s.down || s.up) {
      if (prevIt != touch_.end()) {
        prevIt->second = s;
      } else {
        touch_.try_emplace(name, s);
      }
    } else if (prevIt != touch_.end()) {
      touch_.erase(prevIt);
    }
  }
}

void InputSystem::UpdateButtons() {
  // The configured names never change, so each keeps its entry from frame to frame.
  for (const auto& [name, binding] : config_.buttons) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.try_emplace(name).first;
    const bool prev = it->second.held;
    NamedState s;
    // Blocking forces held to false, so a button held when the block begins reports its release in
    // that frame.
    s.held = !blocked_ && (AnyHeld(binding) || buttonsByCode_.contains(name));
    s.down = !blocked_ && ((s.held && !prev) || AnyDownEvent(binding));
    s.up = !s.held && prev;
    it->second = s;
  }
}

// The breaks make several keys of one direction count once, so the result is -1, 0 or 1, and
// opposite directions cancel to 0.
float InputSystem::KeyDirection(const std::vector<KeyCode>& pos, const std::vector<KeyCode>& neg) const {
  float v = 0;
  for (KeyCode k : pos)
    if (KeyIndex(k) != 0 && keyHeld_[KeyIndex(k)]) {
      v += 1;
      break;
    }
  for (KeyCode k : neg)
    if (KeyIndex(k) != 0 && keyHeld_[KeyIndex(k)]) {
      v -= 1;
      break;
    }
  return v;
}

float InputSystem::PadAxis(GamepadAxis a, float deadZone) const {
  const float v = padAxes_[static_cast<std::size_t>(a)];
  // A plain cutoff without rescaling: with a dead zone of 0.2, 0.19 reads 0 and 0.25 stays 0.25.
  return std::abs(v) < deadZone ? 0.0f : v;
}

void InputSystem::UpdateAxes(float dt) {
  // A bad time step freezes the easing for this frame instead of spoiling the stored value.
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  for (const InputConfig::Axis& a : config_.axes) {
    AxisState& st = axes_[a.name];
    switch (a.mouse) {
      case InputConfig::MouseSource::X:
        st.raw = st.value = mouseDelta_.x * a.scale;
        break;
      case InputConfig::MouseSource::Y:
        st.raw = st.value = -mouseDelta_.y * a.scale;
        break;  // up is positive
      case InputConfig::MouseSource::Wheel:
        st.raw = st.value = wheel_ * a.scale;
        break;
      case InputConfig::MouseSource::None: {
        // Keys ease toward their direction and back to rest; a stick reads as it is.
        const float keys = KeyDirection(a.positive, a.negative);
        if (keys != 0) {
          // With the value at 0.8, sensitivity 3 and a 0.1 s frame, pressing the opposite key
          // gives -0.3 with snap and 0.5 without.
          if (a.snap && st.keys * keys < 0) st.keys = 0;
          st.keys = Math::MoveTowards(st.keys, keys, std::max(0.0f, a.sensitivity) * dt);
        } else {
          st.keys = Math::MoveTowards(st.keys, 0.0f, std::max(0.0f, a.gravity) * dt);
        }
        st.raw = keys;
        st.value = st.keys;
        if (a.gamepad) {
          const float pad = PadAxis(*a.gamepad, a.deadZone);
          // The stronger source wins, judged separately for raw and eased values. With a key just
          // pressed (raw 1, eased 0.3) and the stick at 0.6, raw stays 1 while the value becomes
          // 0.6.
          if (std::abs(pad) > std::abs(st.raw)) st.raw = pad;
          if (std::abs(pad) > std::abs(st.value)) st.value = pad;
        }
        break;
      }
    }
    // Applied last so it overrides the sources. The keys keep easing underneath, so after
    // ReleaseAxis a key axis resumes from its current eased value.
    if (auto held = axesByCode_.find(a.name); held != axesByCode_.end())
      st.raw = st.value = blocked_ ? 0.0f : held->second;
    if (!std::isfinite(st.raw)) st.raw = 0;
    if (!std::isfinite(st.value)) st.value = 0;
  }
}

void InputSystem::UpdateVirtualStick() {
  Vector2 v(0);
  if (blocked_) {
    virtualStick_ = v;
    return;
  }
  if (holdingStick_) {
    // A hold from code replaces the keys and gamepad; it is not added to them.
    v = heldStick_;
  } else {
    v.x = KeyDirection(config_.stickRight, config_.stickLeft);
    v.y = KeyDirection(config_.stickUp, config_.stickDown);
    if (padHeld_[static_cast<std::size_t>(GamepadButton::DPadRight)]) v.x += 1;
    if (padHeld_[static_cast<std::size_t>(GamepadButton::DPadLeft)]) v.x -= 1;
    if (padHeld_[static_cast<std::size_t>(GamepadButton::DPadUp)]) v.y += 1;
    if (padHeld_[static_cast<std::size_t>(GamepadButton::DPadDown)]) v.y -= 1;
    const Vector2 pad(padAxes_[static_cast<std::size_t>(config_.stickPadX)],
                      padAxes_[static_cast<std::size_t>(config_.stickPadY)]);
    // The dead zone is measured on the stick's length, not per axis: (0.15, 0.15) has length 0.21
    // and passes a zone of 0.2.
    if (std::sqrt(pad.x * pad.x + pad.y * pad.y) >= config_.stickDeadZone) v += pad;
    v = Vector2(Clamp1(v.x), Clamp1(v.y));
  }
  const float len = std::sqrt(v.x * v.x + v.y * v.y);
  // Keeps diagonals from being faster than straight directions: (1, 1) has length 1.41 and becomes
  // about (0.71, 0.71).
  virtualStick_ = len > 1.0f ? v / len : v;
}

// --- reads ------------------------------------------------------------------------------

bool InputSystem::GetKey(KeyCode key) const { return !blocked_ && KeyIndex(key) != 0 && keyHeld_[KeyIndex(key)]; }
bool InputSystem::GetKeyDown(KeyCode key) const { return !blocked_ && KeyIndex(key) != 0 && keyDown_[KeyIndex(key)]; }
// Not silenced while blocked, so code can still see the releases made when the block begins.
bool InputSystem::GetKeyUp(KeyCode key) const { return KeyIndex(key) != 0 && keyUp_[KeyIndex(key)]; }

// No blocked test is needed, as UpdateButtons has already applied it; the answer therefore changes
// at the next sample. Unknown names read false.
bool InputSystem::GetButton(std::string_view name) const {
  const auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.held;
}
bool InputSystem::GetButtonDown(std::string_view name) const {
  const auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.down;
}
bool InputSystem::GetButtonUp(std::string_view name) const {
  const auto it = buttons_.find(name);
  return it != buttons_.end() && it->second.up;
}

float InputSystem::GetAxis(std::string_view name) const {
  const auto it = axes_.find(name);
  return !blocked_ && it != axes_.end() ? it->second.value : 0.0f;
}

float InputSystem::GetAxisRaw(std::string_view name) const {
  const auto it = axes_.find(name);
  return !blocked_ && it != axes_.end() ? it->second.raw : 0.0f;
}

// Idle names have no entry in touch_, so a missing one simply means not held.
bool InputSystem::TouchButtonHeld(std::string_view name) const {
  const auto it = touch_.find(name);
  return it != touch_.end() && it->second.held;
}
bool InputSystem::TouchButtonDown(std::string_view name) const {
  const auto it = touch_.find(name);
  return it != touch_.end() && it->second.down;
}
bool InputSystem::TouchButtonUp(std::string_view name) const {
  const auto it = touch_.find(name);
  return it != touch_.end() && it->second.up;
}

}  // namespace aq
