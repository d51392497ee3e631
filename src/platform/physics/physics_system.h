#pragma once
// Physics system: keeps bodies and transforms in step, runs the fixed step and delivers
// contact-begin events to the behaviours of both objects, in a deterministic order.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"

namespace aq {

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;
  [[nodiscard]] GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
  [[nodiscard]] Transform* transform() const { return collider ? collider->transform() : nullptr; }
};

class PhysicsSystem final : public System {
 public:
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;

  [[nodiscard]] PhysicsWorld& Bodies() { return *bodies_; }
  /// Creates or re-creates the body of a collider from its current fields. A solid collider
  /// on a child of its rigid body's object (a part) rebuilds that body, one compound shape.
  void Rebuild(Collider* c);
  /// Re-creates a rigid body's body from its colliders and parts, without leaving (going away).
  void RebuildBodyOf(const Rigidbody* rb, const Collider* leaving);
  void Remove(Collider* c);

  /// True for a solid collider whose rigid body is on an ancestor: a shape of that body.
  [[nodiscard]] static bool IsPart(const Collider* c);
  /// The enabled parts of a rigid body, in tree order, without leaving.
  [[nodiscard]] static std::vector<Collider*> Parts(const Rigidbody* rb, const Collider* leaving = nullptr);
  /// The collider that holds a rigid body's body: the first solid one on its object, else its first part.
  [[nodiscard]] static Collider* Carrier(const Rigidbody* rb, const Collider* leaving = nullptr);
  /// The transform a collider's body follows and moves: the rigid body's object for parts.
  [[nodiscard]] static Transform* PoseSource(const Collider* c);
  /// Pushes the poses of colliders whose transforms moved since the last push to their
  /// bodies (queries see this frame's poses). Costs nothing when nothing moved; the
  /// colliders on child objects are compared once a frame and at every step.
  void SyncTransforms();
  /// Pushes one collider's pose to its body if it moved (a collider enabled again).
  void SyncCollider(Collider* c);
  /// Makes a collider's body kinematic or simulated (Rigidbody::SetKinematic).
  void SetKinematic(Collider* c, bool kinematic);

  void FixedStep(float dt) override;

  std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 dir, float maxDistance, std::uint32_t mask, bool triggers);
  std::optional<RaycastHit> Linecast(Vector3 from, Vector3 to, std::uint32_t mask);
  std::vector<Collider*> OverlapSphere(Vector3 centre, float radius, std::uint32_t mask);
  void OverlapSphere(Vector3 centre, float radius, std::vector<Collider*>& out, std::uint32_t mask);
  /// Sweeps a kinematic collider's body by motion and moves its transform to where it
  /// stopped; what stopped it, if anything (PhysicsWorld::MoveAndCollide).
  std::optional<RaycastHit> MoveAndCollide(Collider* c, Vector3 motion);

  /// The objects whose behaviours hear about a collider's contacts and pointer events: its
  /// own and, for a collider that belongs to a rigid body on an ancestor, the body's object.
  [[nodiscard]] static std::vector<GameObject*> Receivers(const Collider* c);
  /// The same as a pair, the second (or both) null when absent, so a caller allocates nothing.
  [[nodiscard]] static std::array<GameObject*, 2> ReceiverPair(const Collider* c);
  /// Calls fn on every active, enabled behaviour of go, in component order; one that has
  /// not started yet starts first. Stops as soon as keepGoing (when given) says false.
  static void SendTo(GameObject* go, const std::function<void(Behaviour&)>& fn,
                     const std::function<bool()>& keepGoing = nullptr);

 private:
  void Build(Collider* c, const Collider* leaving);
  void Forget(Collider* c);
  void SyncPart(Collider* part);
  void List(Collider* c);
  void SyncTree(Transform* t);
  void Dispatch();
  // A collider in one of the lists below. A mover is marked simulated while its body is a
  // simulated one (as last built or set), so the step's write-back skips the rest unread.
  struct Listed {
    Ref<Collider> collider;
    bool simulated = false;
  };
  // Drops the entries Remove emptied, if there are any, and tells the rest where they now stand.
  static void DropEmpty(std::vector<Listed>& list, std::size_t Collider::*slot, std::size_t& emptied);
  void NoteSimulated(Collider* c);
  World& world_;
  std::unique_ptr<PhysicsWorld> bodies_;
  // Colliders that belong to a rigid body: the step writes simulated poses back through them.
  std::vector<Listed> movers_;
  std::size_t moversEmptied_ = 0;
  std::vector<Ref<Transform>> moved_;  // reused by every SyncTransforms
  std::vector<std::uint64_t> overlapKeys_;  // reused by every OverlapSphere
  std::vector<PhysicsWorld::ContactBegin> dispatchBuffer_;  // the buffer of Dispatch's copy
  // Colliders on child objects (hit-boxes, parts), whose local pose animation and loaders
  // may write straight into the fields: compared at the first push of each frame and at
  // every step, not only when told. A move through the setters is pushed at once all the same.
  std::vector<Listed> children_;
  std::size_t childrenEmptied_ = 0;
  static constexpr std::uint64_t kNotYet = ~std::uint64_t{0};
  std::uint64_t childrenComparedInFrame_ = kNotYet;
};

/// Queries and settings on the running game's physics.
namespace Physics {
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = 1e6f,
             std::uint32_t layerMask = ~0u);
bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = 1e6f, std::uint32_t layerMask = ~0u);
bool Linecast(const Vector3& from, const Vector3& to, RaycastHit& hit, std::uint32_t layerMask = ~0u);
/// Every enabled collider touching the sphere, in a fixed order.
std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, std::uint32_t layerMask = ~0u);
/// The same into `out` (cleared first), so a caller that keeps the buffer allocates nothing.
void OverlapSphere(const Vector3& centre, float radius, std::vector<Collider*>& out, std::uint32_t layerMask = ~0u);
void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
Vector3 gravity();
void SetGravity(const Vector3& g);
}  // namespace Physics

}  // namespace aq
