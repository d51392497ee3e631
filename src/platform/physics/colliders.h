#pragma once
// Collider and rigid-body components over the physics world. A collider without a
// rigid body is a static collider; with one on the same object it moves by physics.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/physics/physics_types.h"

namespace aq {

class PhysicsSystem;
struct RaycastHit;

class Collider : public Component {
  AQ_COMPONENT(Collider)
  bool isTrigger = false;
  Vector3 center{0};
  /// Named surface ("Default", "Ice", "Rubber", "Bouncy", "Metal", "Wood").
  std::string material = "Default";

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// World-space bounds of the shape (zero size while disabled).
  struct Bounds {
    Vector3 center{0}, size{0};
    [[nodiscard]] Vector3 extents() const { return size * 0.5f; }
  };
  [[nodiscard]] Bounds bounds() const;
  [[nodiscard]] class Rigidbody* attachedRigidbody() const;
  /// Id of the body in the physics world (0 before the collider is first enabled).
  [[nodiscard]] std::uint32_t bodyId() const { return body_; }

 protected:
  friend class PhysicsSystem;
struct RaycastHit;
  friend class Rigidbody;
  std::uint32_t body_ = 0;
  Vector3 syncedPosition_{0};
  Quaternion syncedRotation_{1, 0, 0, 0};
  Vector3 syncedScale_{1};
  // A part's pose relative to its rigid body's object when its body was last told.
  Vector3 partPosition_{0};
  Quaternion partRotation_{1, 0, 0, 0};
  // Set while the physics system lists the collider, with what it found then: the rigid
  // body it belongs to and whether it is a shape of that body's compound (a part).
  PhysicsSystem* system_ = nullptr;
  Ref<class Rigidbody> rigidbody_;
  bool part_ = false;
  // Where the collider stands in the system's list of colliders with a rigid body, and of
  // colliders on child objects (kUnlisted when not in it), so leaving costs no search.
  static constexpr std::size_t kUnlisted = static_cast<std::size_t>(-1);
  std::size_t moverSlot_ = kUnlisted;
  std::size_t childSlot_ = kUnlisted;
};

class BoxCollider : public Collider {
  AQ_COMPONENT(BoxCollider)
  Vector3 size{1};
};

class SphereCollider : public Collider {
  AQ_COMPONENT(SphereCollider)
  float radius = 0.5f;
};

class CapsuleCollider : public Collider {
  AQ_COMPONENT(CapsuleCollider)
  float radius = 0.5f;
  float height = 2;
  /// 0 = X, 1 = Y, 2 = Z.
  int direction = 1;
};

/// Which axes a rigid body may not move or turn on (bit flags; combine by number).
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

class Rigidbody : public Component {
  AQ_COMPONENT(Rigidbody)
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  [[nodiscard]] Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  [[nodiscard]] Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& v);
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  /// Push away from a centre, falling off with distance; zero beyond radius.
  void AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier, ForceMode mode);
  void SetKinematic(bool kinematic);
  void SetUseGravity(bool on);
  void SetConstraints(RigidbodyConstraints c);
  void SetMass(float m);
  /// Moves a kinematic body by motion (world units) with one sweep of its shape: it stops
  /// just short of the first solid collider in the way and returns true, filling hit when
  /// given; otherwise it goes the whole way. A simulated body is not moved.
  bool MoveAndCollide(const Vector3& motion, RaycastHit* hit = nullptr);

  void OnEnable() override;

 private:
  [[nodiscard]] Collider* Body() const;
};

/// A capsule moved with collision that reports whether it stands on ground.
class CharacterController : public Collider {
  AQ_COMPONENT(CharacterController)
  float radius = 0.5f;
  float height = 2;
  float stepOffset = 0.3f;
  float slopeLimit = 45;
  float skinWidth = 0.02f;

  /// What the last Move touched.
  enum Flags { None = 0, Sides = 1, Above = 2, Below = 4 };
  /// Moves by displacement (world units) with collision and sliding; returns Flags.
  int Move(const Vector3& displacement);
  /// Moves at a speed (units per second) along the ground, with gravity.
  bool SimpleMove(const Vector3& speed);
  [[nodiscard]] bool isGrounded() const { return grounded_; }
  [[nodiscard]] Vector3 velocity() const { return velocity_; }

 private:
  bool grounded_ = false;
  float fallSpeed_ = 0;
  Vector3 velocity_{0};
};

/// The per-axis freezes of a constraints value.
Constraints ToConstraints(RigidbodyConstraints rc);

void RegisterPhysicsTypes();

}  // namespace aq
