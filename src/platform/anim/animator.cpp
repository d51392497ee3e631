/*
 * Drives a state graph from named parameters and logs what happens. The setters only store values
 * and note them in the record; LateUpdate then advances the state's time and tries the
 * transitions, so a change takes effect there. Without states there is nothing to test, and
 * SetTrigger enters the named state directly. After Awake has picked the first state, Play,
 * triggers and transitions all change it through Enter.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/core/world.h"

namespace aq {

AQ_DEFINE_TYPE(Animator::State, void)
void Animator::State::Reflect(TypeBuilder<State>& t) {
  t.Field("name", &State::name).Field("length", &State::length).Field("loop", &State::loop);
}

AQ_DEFINE_TYPE(Animator::Condition, void)
void Animator::Condition::Reflect(TypeBuilder<Condition>& t) {
  t.Field("mode", &Condition::mode).Field("parameter", &Condition::parameter).Field("threshold", &Condition::threshold);
}

AQ_DEFINE_TYPE(Animator::Transition, void)
void Animator::Transition::Reflect(TypeBuilder<Transition>& t) {
  t.Field("from", &Transition::from)
      .Field("to", &Transition::to)
      .Field("conditions", &Transition::conditions)
      .Field("exitTime", &Transition::exitTime);
}

AQ_DEFINE_TYPE(Animator, Behaviour)
void Animator::Reflect(TypeBuilder<Animator>& t) {
  t.Field("states", &Animator::states)
      .Field("transitions", &Animator::transitions)
      .Field("entryState", &Animator::entryState)
      .Field("speed", &Animator::speed)
      .Field("currentState", &Animator::currentState)
      .Field("lastTrigger", &Animator::lastTrigger)
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger)
      .Method("Play", &Animator::Play)
      .Method("ClearRecord", &Animator::ClearRecord);
}

namespace {
// Without a current world, record entries are stamped 0.
double GameTime() {
  World* w = World::CurrentOrNull();
  return w ? w->time.time : 0.0;
}
}  // namespace

void Animator::Awake() {
  if (states.empty()) return;
  const std::string& first = entryState.empty() ? states.front().name : entryState;
  // An entryState that is not in the graph falls back to the first state. The field is set without
  // Enter, so the starting state leaves no record entry.
  currentState = FindState(first) ? first : states.front().name;
  stateTime_ = 0;
}

void Animator::Note(FiredKind kind, const std::string& name, float value) {
  // Making room before the push keeps the record at kMaxRecord entries or fewer.
  if (record_.size() >= kMaxRecord) record_.pop_front();
  record_.push_back({kind, name, value, GameTime()});
}

void Animator::SetTrigger(const std::string& name) {
  lastTrigger = name;
  Note(FiredKind::Trigger, name, 1.0f);
  if (states.empty()) {
    // No graph: the trigger names the state at once and is used up.
    Enter(name);
    return;
  }
  // A set holds each name once: firing a trigger twice before it is used allows one transition,
  // though the record shows both. It waits here until a transition uses it or ResetTrigger removes
  // it.
  triggers_.insert(name);
}

// Only the waiting trigger is withdrawn; the record and lastTrigger still show it.
void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }

void Animator::SetBool(const std::string& name, bool value) {
  // try_emplace adds the value only if the name is new. The first call is therefore noted even for
  // false, while repeating the same value adds no entry.
  auto [it, added] = bools_.try_emplace(name, value);
  if (!added && it->second == value) return;
  it->second = value;
  Note(FiredKind::Bool, name, value ? 1.0f : 0.0f);
}

void Animator::SetInteger(const std::string& name, int value) {
  auto [it, added] = ints_.try_emplace(name, value);
  if (!added && it->second == value) return;
  it->second = value;
  Note(FiredKind::Int, name, static_cast<float>(value));
}

void Animator::SetFloat(const std::string& name, float value) {
  // A NaN differs even from itself, so it would pass the check for an unchanged value and be noted
  // on each call.
  if (!std::isfinite(value)) return;
  auto [it, added] = floats_.try_emplace(name, value);
  if (!added && it->second == value) return;
  it->second = value;
  Note(FiredKind::Float, name, value);
}

bool Animator::GetBool(const std::string& name) const {
  const auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

int Animator::GetInteger(const std::string& name) const {
  const auto it = ints_.find(name);
  return it != ints_.end() ? it->second : 0;
}

float Animator::GetFloat(const std::string& name) const {
  // find is used because operator[] would add the name, and Holds picks the float over the integer
  // by whether the name is in floats_.
  const auto it = floats_.find(name);
  return it != floats_.end() ? it->second : 0.0f;
}

bool Animator::IsTriggerSet(const std::string& name) const { return triggers_.contains(name); }

void Animator::Play(const std::string& state) { Enter(state); }

void Animator::Enter(const std::string& state) {
  currentState = state;
  // Entering the state that already runs restarts its time as well.
  stateTime_ = 0;
  Note(FiredKind::State, state, 0.0f);
}

const Animator::State* Animator::FindState(const std::string& name) const {
  for (const State& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

float Animator::NormalizedTime() const {
  const State* s = FindState(currentState);
  if (!s) return 0.0f;
  // The result does not wrap: 5 s in a state of length 2 gives 2.5, also for a looping state. Once
  // an exit time is passed it stays passed until a state is entered.
  return Math::SafeDivide(stateTime_, s->length, 1.0f);
}

bool Animator::Holds(const Condition& c) const {
  switch (c.mode) {
    case ConditionMode::If:
      // One name may be both a trigger and a boolean; either one is enough.
      return triggers_.contains(c.parameter) || GetBool(c.parameter);
    case ConditionMode::IfNot:
      return !triggers_.contains(c.parameter) && !GetBool(c.parameter);
    case ConditionMode::Greater:
      // A float that was ever set under this name wins over an integer of the same name. A name
      // never set reads as 0.
      return floats_.contains(c.parameter) ? GetFloat(c.parameter) > c.threshold
                                           : static_cast<float>(GetInteger(c.parameter)) > c.threshold;
    case ConditionMode::Less:
      return floats_.contains(c.parameter) ? GetFloat(c.parameter) < c.threshold
                                           : static_cast<float>(GetInteger(c.parameter)) < c.threshold;
    case ConditionMode::Equals:
      return static_cast<float>(GetInteger(c.parameter)) == c.threshold;
    case ConditionMode::NotEqual:
      return static_cast<float>(GetInteger(c.parameter)) != c.threshold;
  }
  return false;
}

bool Animator::TryTransitions() {
  // The order of the list is the priority: the first transition that passes every test is taken
  // and the rest wait for a later frame.
  for (const Transition& t : transitions) {
    const bool fromAny = t.from.empty() || t.from == "Any";
    if (!fromAny && t.from != currentState) continue;
    // From any state into the one that runs: only a fresh trigger restarts it, or a
    // lasting condition would re-enter it every frame.
    if (fromAny && t.to == currentState &&
        std::none_of(t.conditions.begin(), t.conditions.end(), [&](const Condition& c) {
          return c.mode == ConditionMode::If && triggers_.contains(c.parameter);
        }))
      continue;
    // With a length of 2 s and an exitTime of 0.75, the transition is held back until 1.5 s.
    if (t.exitTime >= 0 && NormalizedTime() < t.exitTime) continue;
    // With neither a condition nor an exit time it would fire on every frame, so it is ignored.
    if (t.conditions.empty() && t.exitTime < 0) continue;
    if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const Condition& c) { return Holds(c); })) continue;
    // Triggers are used up only after all conditions hold, so a transition that fails leaves them
    // for others. Booleans tested with If keep their value.
    for (const Condition& c : t.conditions)
      if (c.mode == ConditionMode::If) triggers_.erase(c.parameter);
    Enter(t.to);
    return true;
  }
  return false;
}

void Animator::LateUpdate() {
  const float dt = Time::deltaTime() * (std::isfinite(speed) ? speed : 1.0f);
  // A negative speed holds the time still and does not run it backward. This comes before the
  // check for states, so StateTime also counts without a graph.
  stateTime_ += std::max(0.0f, dt);
  if (states.empty()) return;
  // One transition per frame, as a state is entered for at least one frame.
  TryTransitions();
}

// Counts what the record still holds: entries pushed out at the limit or removed by ClearRecord
// are gone from the count.
int Animator::TriggerCount(const std::string& name) const {
  return static_cast<int>(std::count_if(
      record_.begin(), record_.end(), [&](const Fired& f) { return f.kind == FiredKind::Trigger && f.name == name; }));
}

std::vector<std::string> Animator::Triggers() const {
  std::vector<std::string> out;
  for (const Fired& f : record_)
    if (f.kind == FiredKind::Trigger) out.push_back(f.name);
  return out;
}

// Parameters, waiting triggers and the current state are left alone.
void Animator::ClearRecord() { record_.clear(); }

}  // namespace aq
