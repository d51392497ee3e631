#pragma once
// Plain value types that describe a joint between two bodies of a PhysicsWorld.
#include <cstdint>

#include "platform/physics/physics_types.h"

namespace aq {

/// Handle of a joint inside one PhysicsWorld; 0 is "none" and ids are never reused.
using JointId = std::uint32_t;

enum class JointKind {
  Ball,   ///< Ball and socket: swings in a cone about the frame's x axis, twists about it.
  Hinge,  ///< Turns about the frame's x axis only.
};

/// A joint holding a point of one body on a point of another. Anchors and frames are in
/// each body's own space: the body's position and rotation as GetTransform gives them, in
/// world units. Both frames name the same joint frame, each seen from its body at the rest
/// pose; the limits count from that pose.
struct JointDesc {
  JointKind kind = JointKind::Ball;
  BodyId body = 0;
  BodyId connectedBody = 0;
  Vector3 anchor{0};
  Quaternion frame{1, 0, 0, 0};
  Vector3 connectedAnchor{0};
  Quaternion connectedFrame{1, 0, 0, 0};
  /// Ball: widest swing away from the axis, degrees (180 or more: free).
  float swingLimit = 180;
  /// Ball: widest twist either way about the axis, degrees (180 or more: free).
  float twistLimit = 180;
  /// Hinge: turn about the axis allowed, degrees; -180..180 (or wider) is free.
  float lowerLimit = -180;
  float upperLimit = 180;
  /// false: the two bodies pass through each other.
  bool enableCollision = false;
};

}  // namespace aq
