#include "platform/physics/character_motion.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace aq {
namespace {

constexpr int kSlideIterations = 4;
constexpr int kDepenetrateIterations = 4;
constexpr float kMinMove = 1e-6f;

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btCollisionObject& self, const btVector3& from, const btVector3& to)
      : ClosestRayResultCallback(from, to), self(self) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ShapeSweep::Blocks(self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  const btCollisionObject& self;
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  explicit PenetrationCallback(const btCollisionObject& self) : self(self) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ShapeSweep::Blocks(self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float d = cp.getDistance();
    if (d < deepest) {
      deepest = d;
      // The manifold normal points from b towards a; push the character out of the other body.
      push = a->getCollisionObject() == &self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    }
    return 0;
  }

  const btCollisionObject& self;
  float deepest = 0;
  btVector3 push{0, 0, 0};
};

}  // namespace

CharacterMotion::CharacterMotion(btCollisionWorld& world, btCollisionObject& self, const btConvexShape& shape,
                                 const Settings& settings, std::vector<const btCollisionObject*>& candidates,
                                 ShapeSweep::NearbyStatics* nearby)
    : world_(world), self_(self), shape_(shape), settings_(settings), sweep_(world, self, shape, candidates, nearby) {
  settings_.stepOffset = std::isfinite(settings_.stepOffset) ? std::max(0.0f, settings_.stepOffset) : 0.0f;
  settings_.skinWidth = std::isfinite(settings_.skinWidth) ? std::clamp(settings_.skinWidth, 1e-4f, 1.0f) : 0.02f;
  const float limit = std::isfinite(settings_.slopeLimit) ? std::clamp(settings_.slopeLimit, 0.0f, 90.0f) : 45.0f;
  minWalkableY_ = std::cos(limit * Math::Deg2Rad) - 1e-4f;
  btTransform identity;
  identity.setIdentity();
  btVector3 lo, hi;
  shape_.getAabb(identity, lo, hi);
  centreToFoot_ = -lo.y();
}

bool CharacterMotion::Walkable(Vector3 normal) const { return normal.y > 0 && normal.y >= minWalkableY_; }

void CharacterMotion::Place(Vector3 centre) {
  btTransform t = self_.getWorldTransform();
  t.setOrigin(ToBt(centre));
  self_.setWorldTransform(t);
}

btTransform CharacterMotion::At(Vector3 centre) const {
  btTransform t;
  t.setIdentity();
  t.setOrigin(ToBt(centre));
  return t;
}

CharacterMotion::SweepHit CharacterMotion::Sweep(Vector3 from, Vector3 delta) const {
  const ShapeSweep::Hit h = sweep_.Cast(At(from), delta);
  return {h.hit, h.distance, h.normal, h.point, h.object, h.part};
}

bool CharacterMotion::OnWalkableEdge(const SweepHit& hit, float highestEdge) const {
  // The rounded bottom meets a ledge's edge with a slanted normal; look just past the edge,
  // on the far side from the capsule, for the flat top it belongs to. Edges above the step
  // reach do not count, or the capsule would climb anything it can rest its rim on.
  if (hit.point.y > highestEdge) return false;
  Vector3 across(-hit.normal.x, 0, -hit.normal.z);
  const float len = glm::length(across);
  if (!(len > 1e-4f)) return false;
  across /= len;
  constexpr float kInset = 0.1f, kLift = 0.2f, kTolerance = 0.06f;
  const Vector3 from = hit.point + across * kInset + Vector3(0, kLift, 0);
  const Vector3 to = from - Vector3(0, 2 * kLift, 0);
  RayCallback cb(self_, ToBt(from), ToBt(to));
  world_.rayTest(ToBt(from), ToBt(to), cb);
  if (!cb.hasHit()) return false;
  const Vector3 top = FromBt(cb.m_hitPointWorld);
  return Walkable(Math::Normalized(FromBt(cb.m_hitNormalWorld))) && std::fabs(top.y - hit.point.y) < kTolerance;
}

Vector3 CharacterMotion::Depenetrate(Vector3 centre) {
  for (int i = 0; i < kDepenetrateIterations; ++i) {
    Place(centre);
    PenetrationCallback cb(self_);
    world_.contactTest(&self_, cb);
    if (cb.deepest > -1e-4f || !(cb.push.length2() > 1e-12f)) break;
    centre += FromBt(cb.push.normalized()) * (-cb.deepest + settings_.skinWidth * 0.5f);
  }
  return centre;
}

void CharacterMotion::SlideSideways(Pass& pass, Vector3 horizontal) const {
  Vector3 remaining = horizontal;
  for (int i = 0; i < kSlideIterations; ++i) {
    const float len = glm::length(remaining);
    if (!(len > kMinMove)) break;
    const Vector3 dir = remaining / len;
    const SweepHit hit = Sweep(pass.position, remaining);
    if (!hit.hit) {
      pass.position += remaining;
      break;
    }
    pass.Note(hit);
    const float advance = std::clamp(hit.distance - settings_.skinWidth, 0.0f, len);
    pass.position += dir * advance;
    remaining -= dir * advance;
    Vector3 n = hit.normal;
    if (!Walkable(n)) {
      // Walls and steep slopes are treated as vertical so sliding never climbs them.
      pass.sides = true;
      n.y = 0;
      const float nl = glm::length(n);
      if (!(nl > 1e-4f)) break;
      n /= nl;
    }
    remaining -= n * glm::dot(remaining, n);
    if (glm::dot(remaining, horizontal) <= 0) break;
  }
}

void CharacterMotion::SettleDown(Pass& pass, float fall, float highestEdge) const {
  // Probe a little past the requested fall so a character resting a skin above ground stays grounded.
  const float probe = 2.0f * settings_.skinWidth;
  Vector3 remaining(0, -fall, 0);
  for (int i = 0; i < kSlideIterations; ++i) {
    const float len = glm::length(remaining);
    const Vector3 dir = len > kMinMove ? remaining / len : Vector3(0, -1, 0);
    const SweepHit hit = Sweep(pass.position, dir * (len + probe));
    if (!hit.hit) {
      pass.position += remaining;
      return;
    }
    pass.Note(hit);
    const float advance = std::clamp(hit.distance - settings_.skinWidth, 0.0f, len);
    pass.position += dir * advance;
    remaining -= dir * advance;
    if (Walkable(hit.normal) || OnWalkableEdge(hit, highestEdge)) {
      pass.grounded = true;
      return;
    }
    if (!(hit.normal.y > 0)) return;
    pass.steepBelow = true;
    // A steep slope: keep falling along it.
    remaining -= hit.normal * glm::dot(remaining, hit.normal);
    if (!(glm::length(remaining) > kMinMove)) return;
  }
}

CharacterMotion::Pass CharacterMotion::Run(Vector3 start, Vector3 horizontal, float rise, float fall, float step,
                                           bool wasGrounded) const {
  Pass pass;
  pass.position = start;
  float raised = 0;
  if (rise + step > kMinMove) {
    const float want = rise + step;
    const SweepHit hit = Sweep(pass.position, Vector3(0, want, 0));
    raised = hit.hit ? std::clamp(hit.distance - settings_.skinWidth, 0.0f, want) : want;
    if (hit.hit) pass.Note(hit);
    if (hit.hit && rise > 0 && raised < want) pass.above = true;
    pass.position.y += raised;
  }
  SlideSideways(pass, horizontal);
  // Come back down by whatever part of the rise was the step, plus the requested fall.
  const float stepUsed = step > 0 ? raised : 0.0f;
  if (wasGrounded || stepUsed + fall > 0) SettleDown(pass, stepUsed + fall, start.y - centreToFoot_ + settings_.stepOffset);
  return pass;
}

CharacterMotion::Result CharacterMotion::Move(Vector3 centre, Vector3 displacement, bool wasGrounded,
                                             bool checkPenetration) {
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(displacement[i])) displacement[i] = 0;
  }
  const Vector3 start = checkPenetration ? Depenetrate(centre) : centre;
  // Everything any sweep of this move can reach, from the broadphase once: the rise, the
  // step, the slide, the fall and the settle probe, with a skin to spare.
  sweep_.Gather(At(start), glm::length(displacement) + settings_.stepOffset + 4 * settings_.skinWidth + 0.01f);
  const Vector3 horizontal(displacement.x, 0, displacement.z);
  const float rise = std::max(0.0f, displacement.y);
  const float fall = std::max(0.0f, -displacement.y);
  const bool tryStep = wasGrounded && settings_.stepOffset > 0 && glm::length(horizontal) > kMinMove && rise == 0;

  Pass pass = Run(start, horizontal, rise, fall, 0.0f, wasGrounded);
  if (tryStep && pass.sides) {
    // Blocked: try again lifted by the step offset. Keep that only if it gets farther and does not
    // leave the capsule up on something it cannot stand on.
    const Pass stepped = Run(start, horizontal, rise, fall, settings_.stepOffset, wasGrounded);
    const auto progress = [&](const Pass& p) { return glm::dot(p.position - start, horizontal); };
    const bool standing = stepped.grounded || stepped.position.y <= start.y + 1e-4f;
    if (!stepped.steepBelow && standing && progress(stepped) > progress(pass) + 1e-6f) pass = stepped;
  }
  Place(pass.position);
  return {pass.position, pass.grounded, pass.sides, pass.above, glm::length(start - centre) > 0, pass.touches,
          pass.touchCount};
}

}  // namespace aq
