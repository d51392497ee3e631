#pragma once
// Joint components: hold a point of this object's rigid body on a point of another rigid
// body, as in a ragdoll's shoulders, hips and knees. The poses when the joint is first
// enabled (or a field of it is written) are its rest pose, which the limits count from, so
// a ragdoll posed after it is spawned keeps the limits of its template. The Bullet joint is
// made at the next physics step once both bodies exist; it follows its bodies when they are
// rebuilt, goes away with either of them, and a joint whose bodies are missing does nothing.
#include "platform/physics/colliders.h"
#include "platform/physics/joint_desc.h"

namespace aq {

class World;

class Joint : public Component {
  AQ_COMPONENT(Joint)
  /// The rigid body held (on another object); the joint needs a rigid body on its own object too.
  Ref<Rigidbody> connectedBody;
  /// Where the joint holds, in this object's local space.
  Vector3 anchor{0};
  /// The axis the limits turn about (ball: twist axis; hinge: turning axis), local space.
  Vector3 axis{1, 0, 0};
  /// true: connectedAnchor is set to where anchor lies at the rest pose.
  bool autoConfigureConnectedAnchor = true;
  /// Where the joint holds on the connected body, in its object's local space.
  Vector3 connectedAnchor{0};
  /// false: the two joined bodies pass through each other (neighbouring limbs).
  bool enableCollision = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// True while the joint holds its two bodies.
  [[nodiscard]] bool isConnected() const;
  /// Makes, remakes or drops the joints of every enabled joint component of the world so
  /// they join their bodies' current physics bodies; the physics runs it before each step.
  static void SyncAll(World& world, PhysicsSystem& physics);

 protected:
  /// The kind and limits of the joint; the base fills in the bodies, anchors and frames.
  virtual void Describe(JointDesc& /*desc*/) const {}
  /// A field changed: the joint is made again, with a new rest pose.
  void Remake();

 private:
  void TakeRestPose();
  void Sync(PhysicsSystem& physics);
  [[nodiscard]] bool StillLinked(const PhysicsSystem& physics) const;
  void Link(PhysicsSystem& physics, Collider* own, Collider* other);
  void Unlink();
  void WarnOnce(const std::string& why);

  PhysicsSystem* system_ = nullptr;  // where joint_ lives
  JointId joint_ = 0;
  // What the joint was made between: it is remade when either body id changes.
  Ref<Collider> ownCarrier_, connectedCarrier_;
  Ref<Rigidbody> linkedTo_;
  BodyId ownBody_ = 0, connectedBodyId_ = 0;
  // The joint frame seen from the connected object at the rest pose.
  bool restTaken_ = false;
  Quaternion connectedFrame_{1, 0, 0, 0};
  bool live_ = false;  // between OnEnable and OnDisable
  bool warned_ = false;  // the "does nothing" line is written once until the joint holds again
};

/// Ball and socket: the connected body swings in a cone about the axis and twists about it.
class BallJoint : public Joint {
  AQ_COMPONENT(BallJoint)
  /// Widest swing away from the rest pose, degrees (180: free).
  float swingLimit = 180;
  /// Widest twist either way about the axis, degrees (180: free).
  float twistLimit = 180;

 protected:
  void Describe(JointDesc& desc) const override;
};

/// A hinge: the bodies turn about the axis only, between the limits.
class HingeJoint : public Joint {
  AQ_COMPONENT(HingeJoint)
  /// Turn allowed from the rest pose, degrees: positive as Math::AngleAxis(angle, axis)
  /// turns this body against the connected one; -180..180 is free.
  float lowerLimit = -180;
  float upperLimit = 180;

 protected:
  void Describe(JointDesc& desc) const override;
};

void RegisterJointTypes();

}  // namespace aq
