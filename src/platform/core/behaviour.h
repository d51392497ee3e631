#pragma once
// Behaviour: a component with per-frame hooks, contact hooks, routines and named calls.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace aq {

class Collider;

/// Identifies a running routine, for StopCoroutine.
struct RoutineId {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Behaviour : public Component {
 public:
  AQ_TYPE(Behaviour)
  const TypeInfo& Type() const override { return StaticType(); }
  ~Behaviour() override;

  [[nodiscard]] bool IsBehaviour() const final { return true; }

  // Frame hooks, called by the world in the frame order.
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  // Contact hooks, fed by the physics step.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnTriggerEnter(Component* /*otherCollider*/) {}
  // Pointer hooks for 3D colliders, seen through the main camera (ColliderPointerEvents):
  // the pointer came over this object's collider, left it, or pressed on it.
  virtual void OnMouseEnter() {}
  virtual void OnMouseExit() {}
  virtual void OnMouseDown() {}

  /// Starts a routine owned by this behaviour; it runs to its first wait at once.
  RoutineId StartCoroutine(Routine r);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  /// Calls the named method (from this class's reflection table) after delay seconds.
  void Invoke(std::string_view method, float delay);
  /// Calls it after delay, then every rate seconds.
  void InvokeRepeating(std::string_view method, float delay, float rate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  [[nodiscard]] bool IsInvoking(std::string_view method) const;
  /// Calls a method of this behaviour by name now; false when it has none of that name.
  bool CallMethod(std::string_view method, const Value* arg = nullptr);

  [[nodiscard]] bool started() const { return started_; }

  /// The frame hooks a class has its own body for, as bits; the world calls only those.
  enum Hook : std::uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kAllFrameHooks = 7 };
  /// The hooks class Self (this object's class) declares itself or takes from a class
  /// between it and Behaviour; its type's factory calls this on every object it makes.
  template <class Self>
  void NoteFrameHooksOf() {
    // A hook that cannot be named from here (private, or overloaded) counts as the class's own.
    std::uint8_t hooks = kAllFrameHooks;
    if constexpr (requires { &Self::FixedUpdate; })
      if (!Declares<decltype(&Self::FixedUpdate)>()) hooks &= ~kFixedUpdateHook;
    if constexpr (requires { &Self::Update; })
      if (!Declares<decltype(&Self::Update)>()) hooks &= ~kUpdateHook;
    if constexpr (requires { &Self::LateUpdate; })
      if (!Declares<decltype(&Self::LateUpdate)>()) hooks &= ~kLateUpdateHook;
    frameHooks_ = hooks;
  }

 private:
  friend class World;
  // A hook named through a class that does not declare it has Behaviour's own type.
  template <class MemberPointer>
  static constexpr bool Declares() {
    return !std::is_same_v<MemberPointer, void (Behaviour::*)()>;
  }
  struct RoutineEntry {
    std::uint64_t id;
    Routine::Handle handle;
    bool running = false;
    bool dead = false;
  };
  struct DelayedCall {
    std::string method;
    double due;  // scaled game time; while paused, the seconds left instead
    float rate;
    bool repeat;
    bool dead = false;
    bool paused = false;     // the behaviour is inactive: the call waits for its return
    std::uint64_t seq = 0;   // scheduling order: a pass runs only calls made before it began
  };
  std::vector<RoutineEntry> routines_;
  std::vector<DelayedCall> invokes_;
  bool started_ = false;
  // Objects not made by their type's factory keep every hook.
  std::uint8_t frameHooks_ = kAllFrameHooks;
  std::size_t listIndex_ = static_cast<std::size_t>(-1);
};

}  // namespace aq
