#pragma once
// A self-contained rigid-body world: static colliders, dynamic and kinematic
// bodies, triggers, contact-begin events, ray and sphere queries and capsule
// characters. Bodies are reached by BodyId; an unknown or removed id is ignored
// by every call and reads as zero, so stale handles never crash.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/joint_desc.h"
#include "platform/physics/physics_types.h"

namespace aq {

class PhysicsWorld {
 public:
  /// A pair of bodies that started touching during the last Step.
  struct ContactBegin {
    std::uint64_t a = 0, b = 0;  ///< User keys, a <= b.
    Vector3 point{0};            ///< World point of the deepest contact.
    Vector3 normal{0};           ///< Unit normal pointing from b towards a.
    bool trigger = false;        ///< Either body is a trigger.
  };
  /// First surface met by a query.
  struct Hit {
    std::uint64_t key = 0;
    Vector3 point{0};
    Vector3 normal{0};  ///< Unit surface normal at the point.
    float distance = 0;  ///< From the query origin, units.
  };
  /// Axis-aligned world box.
  struct Bounds {
    Vector3 center{0}, size{0};
  };
  struct MoveResult {
    bool grounded = false;       ///< Ended standing on a walkable surface.
    bool collidedSides = false;  ///< Met a wall or a too-steep slope.
    bool collidedAbove = false;  ///< Met a ceiling while rising.
  };

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Adds a collider (static, dynamic or kinematic); returns its id, 0 only when ids are exhausted.
  [[nodiscard]] BodyId Add(const BodyDesc& desc);
  /// Adds a capsule character moved by MoveCharacter.
  [[nodiscard]] BodyId AddCharacter(const CharacterDesc& desc);
  /// Removes a body; its id stays unknown for good. Safe while walking ContactsBegun.
  void Remove(BodyId id);
  /// A disabled body takes no part in steps or queries; once enabled it reports contacts anew.
  void SetEnabled(BodyId id, bool enabled);
  [[nodiscard]] bool IsEnabled(BodyId id) const;
  /// True while the id names a body of this world.
  [[nodiscard]] bool Contains(BodyId id) const;

  /// Moves a body. Dynamic and static bodies jump there; a kinematic body moves there over
  /// the next step and pushes what it meets unless teleport is set. A scale change resizes the shape.
  void SetTransform(BodyId id, Vector3 position, Quaternion rotation, Vector3 scale, bool teleport = false);
  /// Moves one part of a compound body to a new pose relative to the body (world units).
  void SetPartPose(BodyId id, std::uint64_t partKey, Vector3 position, Quaternion rotation);
  /// Moves a body as above, keeping its scale.
  void SetTransform(BodyId id, Vector3 position, Quaternion rotation);
  /// Position and rotation of the body's object (the shape centre offset taken off).
  void GetTransform(BodyId id, Vector3& position, Quaternion& rotation) const;
  /// Linear velocity, units per second (zero for static bodies and characters).
  [[nodiscard]] Vector3 Velocity(BodyId id) const;
  void SetVelocity(BodyId id, Vector3 velocity);
  /// Angular velocity, radians per second about world axes.
  [[nodiscard]] Vector3 AngularVelocity(BodyId id) const;
  void SetAngularVelocity(BodyId id, Vector3 velocity);
  /// Pushes a dynamic, non-kinematic body through its centre of mass.
  void AddForce(BodyId id, Vector3 force, ForceMode mode = ForceMode::Force);
  /// Explosion push away from centre (lowered by upwardsModifier), falling off linearly with the
  /// distance from centre to the body's closest point: full at 0, zero at radius and beyond.
  /// A radius of 0 or less applies the full force at any distance.
  void AddExplosionForce(BodyId id, float force, Vector3 centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Impulse);
  /// Switches a dynamic body between simulated and kinematic; static bodies ignore it.
  void SetKinematic(BodyId id, bool kinematic);
  /// True for a body the step simulates (a dynamic rigid body's, not kinematic).
  [[nodiscard]] bool Simulated(BodyId id) const;
  void SetUseGravity(BodyId id, bool useGravity);
  void SetConstraints(BodyId id, Constraints constraints);
  /// Mass in kg (clamped to a small positive minimum).
  void SetMass(BodyId id, float mass);
  void SetDrag(BodyId id, float drag, float angularDrag);
  void SetMaterial(BodyId id, PhysicsMaterial material);
  void SetLayer(BodyId id, int layer);
  void SetTrigger(BodyId id, bool isTrigger);
  /// Stops two bodies from colliding or reporting contacts with each other (or lets them again).
  void IgnoreCollision(BodyId a, BodyId b, bool ignore = true);

  /// Joins two bodies (not characters) with a joint; 0 when either is unknown or they are one.
  /// A joint acts while both bodies are enabled; removing either body removes it.
  [[nodiscard]] JointId AddJoint(const JointDesc& desc);
  /// Removes a joint; unknown or removed ids are ignored.
  void RemoveJoint(JointId id);
  [[nodiscard]] bool ContainsJoint(JointId id) const;

  /// Advances the world by dt seconds in one step (the engine uses 0.02 s); dt <= 0 does nothing.
  void Step(float dt);
  /// Contacts begun in the last Step, one per pair that was not touching before, sorted by (a, b).
  /// Valid until the next Step; Remove and other calls leave it intact.
  [[nodiscard]] const std::vector<ContactBegin>& ContactsBegun() const;

  /// First hit along dir (normalised here) within maxDistance; shapes that contain the origin are
  /// skipped. A zero direction or non-positive distance hits nothing.
  [[nodiscard]] std::optional<Hit> Raycast(Vector3 origin, Vector3 dir, float maxDistance,
                                           std::uint32_t layerMask = kAllLayers, bool hitTriggers = false) const;
  /// First hit on the segment from..to.
  [[nodiscard]] std::optional<Hit> Linecast(Vector3 from, Vector3 to, std::uint32_t layerMask = kAllLayers,
                                            bool hitTriggers = false) const;
  /// Keys of every enabled collider touching the sphere, ascending.
  [[nodiscard]] std::vector<std::uint64_t> OverlapSphere(Vector3 centre, float radius,
                                                         std::uint32_t layerMask = kAllLayers,
                                                         bool hitTriggers = true) const;
  /// The same into `keys` (cleared first), so a caller that keeps the buffer allocates nothing.
  void OverlapSphere(Vector3 centre, float radius, std::vector<std::uint64_t>& keys,
                     std::uint32_t layerMask = kAllLayers, bool hitTriggers = true) const;
  /// World bounds of the body's shape; zero for unknown or disabled bodies.
  [[nodiscard]] Bounds GetBounds(BodyId id) const;

  [[nodiscard]] Vector3 Gravity() const;
  /// World gravity, units per second squared; default (0, -9.81, 0).
  void SetGravity(Vector3 gravity);

  /// Moves a character by displacement (units) with collision and sliding; climbs ledges up to
  /// its step offset when it started grounded, and will not walk up slopes steeper than its limit.
  MoveResult MoveCharacter(BodyId id, Vector3 displacement);
  /// Moves a kinematic body or a character by motion (units) with one sweep of its shape,
  /// rotation kept: it stops a skin short of the first solid collider in the way, which is
  /// returned; without one it goes the whole way. It is placed, not driven, so it pushes
  /// nothing. Static and simulated bodies are not moved; a compound body moves unswept.
  std::optional<Hit> MoveAndCollide(BodyId id, Vector3 motion);
  /// The same move started from a given pose (the object's position and rotation), as one
  /// update of the body instead of a placement followed by a move.
  std::optional<Hit> MoveAndCollide(BodyId id, Vector3 position, Quaternion rotation, Vector3 motion);
  /// Grounded flag of the character's last move.
  [[nodiscard]] bool IsGrounded(BodyId id) const;
  /// Changes a character's step offset (units), slope limit (degrees) and skin width (units).
  void SetCharacterLimits(BodyId id, float stepOffset, float slopeLimit, float skinWidth);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace aq
