/*
 * Turns joint components into constraints of the physics world and keeps them matched to the
 * bodies they hold. Enabling a joint or writing a field only settles its rest pose; SyncAll later
 * visits the enabled joints, and Sync drops a link that no longer fits its bodies and builds a new
 * one through Link, where the subclass's Describe adds the kind and limits. system_ and joint_ are
 * set together when a link is made and cleared together by Unlink, so either one being empty means
 * nothing is held.
 */
#include "platform/physics/joints.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"

namespace aq {
namespace {

// A frame whose x axis is the given local axis (x itself for a zero or broken axis).
Quaternion FrameFromAxis(Vector3 axis) {
  Vector3 x = std::isfinite(axis.x) && std::isfinite(axis.y) && std::isfinite(axis.z) ? Math::Normalized(axis)
                                                                                      : Vector3(0);
  if (x == Vector3(0)) return Math::Identity();
  // The helper must not lie near x, or the cross product shrinks towards zero and z loses its
  // direction; an axis of (0, 1, 0) therefore takes forward.
  const Vector3 helper = std::fabs(x.y) < 0.9f ? Vec3::up : Vec3::forward;
  const Vector3 z = Math::Normalized(glm::cross(x, helper));
  // The order z cross x keeps the basis right-handed, which quat_cast needs to read it as a
  // rotation. For x = (1, 0, 0) and up (0, 1, 0), z is (0, 0, 1) and y is (0, 1, 0): the identity.
  const Vector3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

// The collider whose physics body moves with a rigid body, when it has one.
Collider* BodyCarrier(const Rigidbody* rb) {
  if (!rb || !rb->isActiveAndEnabled()) return nullptr;
  Collider* c = PhysicsSystem::Carrier(rb);
  return c && c->bodyId() ? c : nullptr;
}

bool Usable(const Ref<Collider>& c) { return c && c->isActiveAndEnabled() && c->bodyId() != 0; }

}  // namespace

AQ_DEFINE_TYPE(Joint, Component)
void Joint::Reflect(TypeBuilder<Joint>& t) {
  // StillLinked compares connectedBody but not the anchors, axis or flag, so a joint already made
  // picks up a new value of those only through Remake.
  t.Field("connectedBody", &Joint::connectedBody)
      .AfterWrite(&Joint::Remake)
      .Field("anchor", &Joint::anchor)
      .AfterWrite(&Joint::Remake)
      .Field("axis", &Joint::axis)
      .AfterWrite(&Joint::Remake)
      .Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
      .AfterWrite(&Joint::Remake)
      .Field("connectedAnchor", &Joint::connectedAnchor)
      .AfterWrite(&Joint::Remake)
      .Field("enableCollision", &Joint::enableCollision)
      .AfterWrite(&Joint::Remake);
}

// A rest pose already taken survives disabling and enabling, so the limits keep counting from the
// first pose; only Remake discards it.
void Joint::OnEnable() {
  live_ = true;
  if (!restTaken_) TakeRestPose();
}

void Joint::OnDisable() {
  live_ = false;
  Unlink();
}
void Joint::OnDestroy() { Unlink(); }

// The world is asked as well because destroying a body also deletes its constraints, while joint_
// still carries the old id.
bool Joint::isConnected() const { return system_ && system_->Bodies().ContainsJoint(joint_); }

void Joint::Remake() {
  Unlink();
  restTaken_ = false;
  // While a scene or template is still being read the poses are not final: OnEnable takes them.
  if (live_) TakeRestPose();
}

// Returns with restTaken_ still false when the connected body is missing; Link then tries again
// once there is one.
void Joint::TakeRestPose() {
  const Rigidbody* other = connectedBody.Get();
  if (!other || !gameObject()) return;
  const Transform* self = transform();
  const Transform* far = other->transform();
  // Passes through world space: with no rotation or scale, an anchor of 0 on an object at (0, 2,
  // 0) becomes (0, -3, 0) on a body at (0, 5, 0).
  if (autoConfigureConnectedAnchor) connectedAnchor = far->InverseTransformPoint(self->TransformPoint(anchor));
  // Read from right to left: joint frame to this object, to the world, to the connected object.
  // Both frames then coincide at this pose, which makes it the zero of the limits.
  connectedFrame_ = glm::normalize(glm::inverse(far->rotation()) * self->rotation() * FrameFromAxis(axis));
  restTaken_ = true;
}

void Joint::SyncAll(World& world, PhysicsSystem& physics) {
  // Syncing makes and drops Bullet constraints only: no component comes or goes meanwhile.
  for (const Ref<Component>& r : world.ComponentsOfType(Joint::StaticType()))
    if (auto* j = static_cast<Joint*>(r.Get()); j && j->isActiveAndEnabled() && !j->IsDying()) j->Sync(physics);
}

// Body ids are compared besides the colliders, since a collider can stay the same while its
// physics body is replaced.
bool Joint::StillLinked(const PhysicsSystem& physics) const {
  return system_ == &physics && joint_ && linkedTo_.Get() == connectedBody.Get() && Usable(ownCarrier_) &&
         Usable(connectedCarrier_) && ownCarrier_->bodyId() == ownBody_ &&
         connectedCarrier_->bodyId() == connectedBodyId_ && system_->Bodies().ContainsJoint(joint_);
}

void Joint::Sync(PhysicsSystem& physics) {
  if (StillLinked(physics)) return;
  // Dropped before the checks below, so a joint that fails one of them holds nothing and is tried
  // again at the next sync.
  Unlink();
  Collider* own = BodyCarrier(gameObject()->GetComponent<Rigidbody>());
  Collider* other = BodyCarrier(connectedBody.Get());
  if (!own) return WarnOnce(" has no rigid body with a collider");
  if (!connectedBody) return WarnOnce(": the connected body is missing");
  if (!other) return WarnOnce(": the connected body has no active collider");
  if (own->bodyId() == other->bodyId()) return WarnOnce(" is connected to its own body");
  Link(physics, own, other);
  if (!joint_) WarnOnce(" cannot join a character controller");
}

void Joint::WarnOnce(const std::string& why) {
  if (warned_) return;
  warned_ = true;
  Log("Joint on '" + gameObject()->name + "'" + why + ": the joint does nothing");
}

void Joint::Link(PhysicsSystem& physics, Collider* own, Collider* other) {
  if (!restTaken_) TakeRestPose();
  const Transform* self = transform();
  const Transform* far = connectedBody->transform();
  const Quaternion ownRot = self->rotation(), farRot = far->rotation();
  JointDesc d;
  d.body = own->bodyId();
  d.connectedBody = other->bodyId();
  // TransformPoint applies the object's scale, and only position and rotation are taken off again,
  // so the scale stays in: an anchor of (0, 1, 0) on an object scaled by 2 gives (0, 2, 0), in
  // world units.
  d.anchor = glm::inverse(ownRot) * (self->TransformPoint(anchor) - self->position());
  d.frame = FrameFromAxis(axis);
  d.connectedAnchor = glm::inverse(farRot) * (far->TransformPoint(connectedAnchor) - far->position());
  d.connectedFrame = connectedFrame_;
  d.enableCollision = enableCollision;
  Describe(d);
  joint_ = physics.Bodies().AddJoint(d);
  // A refused joint records nothing, so StillLinked stays false and the next Sync tries again.
  if (!joint_) return;
  system_ = &physics;
  ownCarrier_ = Ref<Collider>(own);
  connectedCarrier_ = Ref<Collider>(other);
  linkedTo_ = connectedBody;
  ownBody_ = d.body;
  connectedBodyId_ = d.connectedBody;
  warned_ = false;
}

void Joint::Unlink() {
  // The physics system outlives every object (the engine drops objects first), so the
  // pointer is good while the joint is listed there.
  if (system_ && joint_) system_->Bodies().RemoveJoint(joint_);
  // Clearing both makes a second call harmless, as when OnDestroy follows OnDisable.
  system_ = nullptr;
  joint_ = 0;
}

AQ_DEFINE_TYPE(BallJoint, Joint)
void BallJoint::Reflect(TypeBuilder<BallJoint>& t) {
  t.Field("swingLimit", &BallJoint::swingLimit)
      .AfterWrite(&BallJoint::Remake)
      .Field("twistLimit", &BallJoint::twistLimit)
      .AfterWrite(&BallJoint::Remake);
}

void BallJoint::Describe(JointDesc& d) const {
  d.kind = JointKind::Ball;
  d.swingLimit = swingLimit;
  d.twistLimit = twistLimit;
}

AQ_DEFINE_TYPE(HingeJoint, Joint)
void HingeJoint::Reflect(TypeBuilder<HingeJoint>& t) {
  t.Field("lowerLimit", &HingeJoint::lowerLimit)
      .AfterWrite(&HingeJoint::Remake)
      .Field("upperLimit", &HingeJoint::upperLimit)
      .AfterWrite(&HingeJoint::Remake);
}

// The limits may be given in either order; the smaller is taken as the lower one when the
// constraint is built.
void HingeJoint::Describe(JointDesc& d) const {
  d.kind = JointKind::Hinge;
  d.lowerLimit = lowerLimit;
  d.upperLimit = upperLimit;
}

void RegisterJointTypes() {
  RegisterType<BallJoint>();
  RegisterType<HingeJoint>();
}

}  // namespace aq
