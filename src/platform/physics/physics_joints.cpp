/*
 * Owns the Bullet constraints behind the joint ids and keeps each one in the dynamics world only
 * while both its bodies are there. Add builds a constraint from a description and lets Enter put
 * it in; BodyLeaving and BodyEntered take the same constraint out and back in as a body goes and
 * returns, and BodyDestroyed deletes it. A constraint refers to its two bodies, so BodyDestroyed
 * has to run before a body is freed.
 */
#include "platform/physics/physics_joints.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace aq {
namespace {

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }

// Bullet wants limits short of a half turn; a limit of a half turn or more means free.
constexpr float kFreeDegrees = 180;
constexpr float kWidestLimitDegrees = 170;

// Negative limits become 0, and a value that is not finite counts as 180 before the clamp, so it
// ends at 170 degrees, about 2.97 radians.
float LimitRadians(float degrees) {
  if (!std::isfinite(degrees)) degrees = kFreeDegrees;
  return std::clamp(degrees, 0.0f, kWidestLimitDegrees) * Math::Deg2Rad;
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Quaternion SafeFrame(Quaternion q) {
  const float len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  // The negated test also catches a NaN length; dividing by such a length would spoil the whole
  // constraint.
  if (!(len > 1e-6f) || !std::isfinite(len)) return Math::Identity();
  return Quaternion(q.w / len, q.x / len, q.y / len, q.z / len);
}

// The joint frame in the Bullet body's space: the anchor less the body's shape-centre offset.
btTransform FrameOn(Vector3 anchor, Quaternion frame, Vector3 origin) {
  btTransform t;
  t.setIdentity();
  t.setRotation(ToBt(SafeFrame(frame)));
  t.setOrigin(ToBt((Finite(anchor) ? anchor : Vector3(0)) - origin));
  return t;
}

std::unique_ptr<btTypedConstraint> MakeConstraint(const JointDesc& d, btRigidBody& a, btRigidBody& b,
                                                  const btTransform& frameA, const btTransform& frameB) {
  if (d.kind == JointKind::Hinge) {
    // Bullet turns a hinge about the frames' z axis; ours is their x axis.
    const btQuaternion xToZ(btVector3(0, 1, 0), SIMD_HALF_PI);
    btTransform hingeA = frameA, hingeB = frameB;
    // The quarter turn about y carries z onto x. Multiplied on the right it acts inside the joint
    // frame, so the hinge's z axis lands on the frame's x axis.
    hingeA.setRotation(frameA.getRotation() * xToZ);
    hingeB.setRotation(frameB.getRotation() * xToZ);
    auto hinge = std::make_unique<btHingeConstraint>(a, b, hingeA, hingeB);
    float lower = std::isfinite(d.lowerLimit) ? d.lowerLimit : -kFreeDegrees;
    float upper = std::isfinite(d.upperLimit) ? d.upperLimit : kFreeDegrees;
    if (lower > upper) std::swap(lower, upper);
    // With both ends free no limit is set at all. If only one is, it is drawn in to the widest
    // limit: -180..90 becomes -170..90.
    if (lower > -kFreeDegrees || upper < kFreeDegrees) {
      lower = std::max(lower, -kWidestLimitDegrees);
      upper = std::min(upper, kWidestLimitDegrees);
      hinge->setLimit(lower * Math::Deg2Rad, upper * Math::Deg2Rad);
    }
    return hinge;
  }
  // Negated so that a NaN limit counts as free.
  const bool freeSwing = !(d.swingLimit < kFreeDegrees), freeTwist = !(d.twistLimit < kFreeDegrees);
  // Nothing depends on the frames' rotation when both are free, so holding the two anchors
  // together is enough.
  if (freeSwing && freeTwist)
    return std::make_unique<btPoint2PointConstraint>(a, b, frameA.getOrigin(), frameB.getOrigin());
  auto cone = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
  const float swing = LimitRadians(d.swingLimit);
  // A single free limit still gets a bound here: swing 45 with twist 180 gives about 0.79, 0.79
  // and 2.97 radians.
  cone->setLimit(swing, swing, LimitRadians(d.twistLimit));
  return cone;
}

}  // namespace

PhysicsJoints::PhysicsJoints(btDynamicsWorld& world) : world_(world) {}

PhysicsJoints::~PhysicsJoints() { Clear(); }

JointId PhysicsJoints::Add(const JointDesc& d, End a, End b) {
  if (a.body == nullptr || b.body == nullptr || a.body == b.body) return 0;
  // Stops before the counter can wrap, which would repeat ids and break the order Find relies on.
  if (nextId_ == std::numeric_limits<JointId>::max()) return 0;
  Link link;
  link.id = nextId_++;
  link.a = a.id;
  link.b = b.id;
  link.enableCollision = d.enableCollision;
  link.constraint = MakeConstraint(d, *a.body, *b.body, FrameOn(d.anchor, d.frame, a.origin),
                                   FrameOn(d.connectedAnchor, d.connectedFrame, b.origin));
  links_.push_back(std::move(link));
  // Entered after the move into the list, so inWorld is set on the stored link. The world keeps a
  // pointer to the constraint itself, which stays put when the list moves its links.
  Enter(links_.back());
  return links_.back().id;
}

// Ids only grow and removal keeps the order, so the links stay sorted by id.
std::vector<PhysicsJoints::Link>::const_iterator PhysicsJoints::Find(JointId id) const {
  auto it = std::lower_bound(links_.begin(), links_.end(), id, [](const Link& l, JointId v) { return l.id < v; });
  return it != links_.end() && it->id == id ? it : links_.end();
}

void PhysicsJoints::Remove(JointId id) {
  auto it = Find(id);
  if (it == links_.end()) return;
  // The world holds a plain pointer to the constraint, so it must be taken out before erase
  // deletes it.
  Leave(links_[static_cast<std::size_t>(it - links_.begin())]);
  links_.erase(it);
}

bool PhysicsJoints::Contains(JointId id) const { return Find(id) != links_.end(); }

// A link with a body still outside the world just waits; BodyEntered tries again, and must be
// called after the body was added.
void PhysicsJoints::Enter(Link& link) {
  if (link.inWorld) return;
  btTypedConstraint& c = *link.constraint;
  // Both bodies must be in the world: the solver's islands index only bodies that are.
  if (c.getRigidBodyA().getBroadphaseHandle() == nullptr || c.getRigidBodyB().getBroadphaseHandle() == nullptr)
    return;
  world_.addConstraint(&c, /*disableCollisionsBetweenLinkedBodies=*/!link.enableCollision);
  link.inWorld = true;
}

void PhysicsJoints::Leave(Link& link) {
  if (!link.inWorld) return;
  world_.removeConstraint(link.constraint.get());
  link.inWorld = false;
}

void PhysicsJoints::BodyEntered(BodyId id) {
  for (Link& l : links_)
    if (l.a == id || l.b == id) Enter(l);
}

void PhysicsJoints::BodyLeaving(BodyId id) {
  for (Link& l : links_)
    if (l.a == id || l.b == id) Leave(l);
}

void PhysicsJoints::BodyDestroyed(BodyId id) {
  // Taken out of the world first, because erasing the links deletes their constraints.
  BodyLeaving(id);
  std::erase_if(links_, [id](const Link& l) { return l.a == id || l.b == id; });
}

// Also run by the destructor, so the dynamics world must outlive this object.
void PhysicsJoints::Clear() {
  for (Link& l : links_) Leave(l);
  links_.clear();
}

}  // namespace aq
