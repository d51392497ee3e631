#pragma once
// Component: a part of a game object. The engine calls the lifecycle hooks; behaviours
// (behaviour.h) add the per-frame hooks, routines and named calls.
#include "platform/core/reflection.h"

namespace aq {

class GameObject;
class Transform;
class Collider;

/// A solid contact as the physics step reports it to both objects.
struct Collision {
  Ref<Component> collider;    // the other object's collider
  Ref<GameObject> gameObject; // the other object
  Vector3 point{0};           // first contact point, world space
  Vector3 normal{0};
};

class Component : public Object {
 public:
  AQ_TYPE(Component)
  virtual const TypeInfo& Type() const { return StaticType(); }
  /// Type(), kept in the component once it belongs to an object, so finding components by
  /// type reads data beside each one instead of calling code of every class.
  [[nodiscard]] const TypeInfo& TypeRecord() const { return record_ != nullptr ? *record_ : Type(); }

  ~Component() override = default;

  [[nodiscard]] GameObject* gameObject() const { return owner_; }
  [[nodiscard]] Transform* transform() const;
  /// Enabled flag (components that cannot be disabled always read true).
  [[nodiscard]] bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  /// Active in the hierarchy and enabled.
  [[nodiscard]] bool isActiveAndEnabled() const;

  // Lifecycle, called by the engine.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// True for behaviours, which get frame hooks.
  [[nodiscard]] virtual bool IsBehaviour() const { return false; }

  template <class T>
  T* GetComponent() const;

  /// True once an immediate Destroy of this component (or its object) was asked for:
  /// it gets no more Start and no finder returns it, though it lives to the frame's end.
  [[nodiscard]] bool IsDying() const;

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  const TypeInfo* record_ = nullptr;  // Type(), set as the component is attached
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  double destroyAt_ = -1;       // scaled game time of a requested Destroy; -1 when none
  bool dying_ = false;          // an immediate Destroy was requested
};

}  // namespace aq
