#pragma once
// Plain value types that describe bodies to the physics world. Nothing here
// knows about game objects: the engine refers to its colliders by userKey.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace aq {

/// Handle of a body inside one PhysicsWorld; 0 is "none" and ids are never reused.
using BodyId = std::uint32_t;

/// Every layer; a layer mask has bit (1 << layer) set for each layer it takes.
inline constexpr std::uint32_t kAllLayers = ~0u;

enum class ShapeKind { Box, Sphere, Capsule };
/// Local axis a capsule runs along.
enum class CapsuleAxis { X, Y, Z };

/// Collision shape in the body's local space, before the body's scale is applied.
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  Vector3 center{0};          ///< Offset of the shape from the body's position (local units).
  Vector3 size{1};            ///< Box: full extents.
  float radius = 0.5f;        ///< Sphere and capsule.
  float height = 2.0f;        ///< Capsule: total height including both caps.
  CapsuleAxis axis = CapsuleAxis::Y;
};

/// Surface response; two touching bodies use the average of their values.
struct PhysicsMaterial {
  float friction = 0.6f;
  float bounciness = 0.0f;  ///< 0 = no bounce, 1 = keeps all normal speed.
};

/// Per-axis freezes in world axes x, y, z; frozen axes take no motion at all.
struct Constraints {
  bool freezePos[3]{};
  bool freezeRot[3]{};
  /// Everything frozen.
  [[nodiscard]] static Constraints All() { return {{true, true, true}, {true, true, true}}; }
  /// Rotation frozen, position free.
  [[nodiscard]] static Constraints Rotation() { return {{false, false, false}, {true, true, true}}; }
  bool operator==(const Constraints&) const = default;
};

/// How AddForce interprets its vector.
enum class ForceMode {
  Force,           ///< Newtons, applied over the next step (mass-dependent).
  Impulse,         ///< Newton-seconds, applied at once (mass-dependent).
  VelocityChange,  ///< Metres per second added at once (mass-independent).
  Acceleration,    ///< Metres per second squared over the next step (mass-independent).
};

/// Another shape of the same body (a collider on a child object): its own key and its
/// pose relative to the body's position and rotation, in world units.
struct BodyPart {
  std::uint64_t userKey = 0;
  ShapeDesc shape;
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1};  ///< Applied to this part's shape only.
};

/// Everything needed to add one collider, with or without a rigid body.
struct BodyDesc {
  std::uint64_t userKey = 0;  ///< Caller's handle, returned in events and queries.
  ShapeDesc shape;
  /// false: the body is made of its parts alone (a rigid body without a collider of its own).
  bool hasShape = true;
  /// More shapes moving as one body (one compound shape); contacts, rays and overlaps on a
  /// part report the part's key.
  std::vector<BodyPart> parts;
  bool isTrigger = false;     ///< Reports overlaps but never pushes.
  int layer = 0;              ///< 0..31; out of range means 0.
  PhysicsMaterial material;
  bool dynamic = false;       ///< false: a static collider that never moves by itself.
  float mass = 1;             ///< kg, dynamic bodies only.
  bool kinematic = false;     ///< Dynamic body moved only by SetTransform; pushes dynamic ones.
  bool useGravity = true;
  Constraints constraints;
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1};
  float drag = 0;             ///< Linear damping per second (v *= 1 / (1 + drag * dt)).
  float angularDrag = 0.05f;  ///< Angular damping per second, same form.
};

/// An upright capsule moved by MoveCharacter with collision, steps and slopes.
struct CharacterDesc {
  std::uint64_t userKey = 0;
  float radius = 0.5f;
  float height = 2.0f;        ///< Total height including both caps.
  Vector3 center{0};          ///< Capsule centre relative to position (local units).
  Vector3 position{0};
  Quaternion rotation{1, 0, 0, 0};
  int layer = 0;
  float stepOffset = 0.3f;    ///< Tallest ledge climbed without jumping (units).
  float slopeLimit = 45.0f;   ///< Steepest walkable slope (degrees).
  float skinWidth = 0.02f;    ///< Gap kept to surfaces so sweeps start clear (units).
};

}  // namespace aq
