#pragma once
// Animator: the animation state machine of an object. It holds named parameters
// (triggers, booleans, integers, floats) and a current state. With a state graph in its
// data, transitions move between states when their conditions hold (a trigger is used up
// by the transition it fires); without one, the current state is simply the last trigger
// fired. Every trigger and every parameter change is kept in a record that tests and
// scripts read.
#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"

namespace aq {

class Animator : public Behaviour {
  AQ_COMPONENT(Animator)

  /// One state of the graph, with the length of what it plays (for exit times).
  struct State {
    AQ_TYPE(State)
    std::string name;
    /// Seconds of one run of the state's clip.
    float length = 1.0f;
    bool loop = true;
  };

  enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

  /// A test of one parameter: If/IfNot read a trigger or a boolean; the others compare
  /// an integer or a float with the threshold.
  struct Condition {
    AQ_TYPE(Condition)
    ConditionMode mode = ConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
  };

  /// A move from one state (or from any, when from is empty or "Any") to another.
  struct Transition {
    AQ_TYPE(Transition)
    std::string from;
    std::string to;
    std::vector<Condition> conditions;
    /// Fraction of the state's length after which the transition may fire; below 0: any time.
    float exitTime = -1.0f;
  };

  /// What a record entry says was done.
  enum class FiredKind { Trigger, Bool, Int, Float, State };
  struct Fired {
    FiredKind kind = FiredKind::Trigger;
    std::string name;
    float value = 0.0f;  // new value of a parameter (1/0 for booleans)
    double time = 0.0;   // game time
  };

  /// Most entries the record keeps; the oldest go first.
  static constexpr std::size_t kMaxRecord = 4096;

  std::vector<State> states;
  std::vector<Transition> transitions;
  /// State entered at start; empty: the first state.
  std::string entryState;
  /// Playback speed of states (exit times).
  float speed = 1.0f;
  /// The state now (written by the animator).
  std::string currentState;
  /// The trigger fired last (written by the animator).
  std::string lastTrigger;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  void SetInteger(const std::string& name, int value);
  void SetFloat(const std::string& name, float value);
  [[nodiscard]] bool GetBool(const std::string& name) const;
  [[nodiscard]] int GetInteger(const std::string& name) const;
  [[nodiscard]] float GetFloat(const std::string& name) const;
  /// A trigger is set and not used up yet.
  [[nodiscard]] bool IsTriggerSet(const std::string& name) const;
  /// Goes to a state at once (a state of the graph, or any name without one).
  void Play(const std::string& state);

  /// Seconds spent in the current state (scaled by speed).
  [[nodiscard]] float StateTime() const { return stateTime_; }
  /// StateTime over the state's length (0 without a graph).
  [[nodiscard]] float NormalizedTime() const;
  [[nodiscard]] bool IsInState(const std::string& name) const { return currentState == name; }

  /// Everything fired since creation or ClearRecord, oldest first.
  [[nodiscard]] const std::deque<Fired>& Record() const { return record_; }
  /// How often the trigger was fired (counted in the record).
  [[nodiscard]] int TriggerCount(const std::string& name) const;
  [[nodiscard]] bool WasTriggered(const std::string& name) const { return TriggerCount(name) > 0; }
  /// Names of the triggers fired, oldest first.
  [[nodiscard]] std::vector<std::string> Triggers() const;
  void ClearRecord();

  void Awake() override;
  void LateUpdate() override;

 private:
  void Enter(const std::string& state);
  void Note(FiredKind kind, const std::string& name, float value);
  [[nodiscard]] const State* FindState(const std::string& name) const;
  [[nodiscard]] bool Holds(const Condition& c) const;
  bool TryTransitions();

  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, float, std::less<>> floats_;
  std::set<std::string, std::less<>> triggers_;
  std::deque<Fired> record_;
  float stateTime_ = 0.0f;
};

}  // namespace aq
