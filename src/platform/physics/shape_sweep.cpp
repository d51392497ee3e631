#include "platform/physics/shape_sweep.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>

#include "platform/physics/split_broadphase.h"

namespace aq {
namespace {

constexpr float kMinMove = 1e-6f;

bool Overlap(const btVector3& lo, const btVector3& hi, const btBroadphaseProxy* p) {
  return lo.x() <= p->m_aabbMax.x() && hi.x() >= p->m_aabbMin.x() && lo.y() <= p->m_aabbMax.y() &&
         hi.y() >= p->m_aabbMin.y() && lo.z() <= p->m_aabbMax.z() && hi.z() >= p->m_aabbMin.z();
}

}  // namespace

ShapeSweep::ShapeSweep(btCollisionWorld& world, const btCollisionObject& self, const btConvexShape& shape,
                       std::vector<const btCollisionObject*>& candidates)
    : world_(world), self_(self), shape_(shape), candidates_(candidates) {}

bool ShapeSweep::Blocks(const btCollisionObject& self, const btCollisionObject* other) {
  // Triggers and bodies told to ignore the mover never stop it.
  return other != nullptr && other != &self && other->hasContactResponse() && self.checkCollideWith(other) &&
         other->checkCollideWith(&self);
}

void ShapeSweep::Gather(const btTransform& at, float reach) {
  candidates_.clear();
  btVector3 lo, hi;
  shape_.getAabb(at, lo, hi);
  const btVector3 grow(reach, reach, reach);
  // The world's broadphase is always the split one (static solids apart from the rest).
  auto* broadphase = static_cast<SplitBroadphase*>(world_.getBroadphase());
  broadphase->ForEachOverlapping(lo - grow, hi + grow, [this](const btBroadphaseProxy* p) {
    candidates_.push_back(static_cast<const btCollisionObject*>(p->m_clientObject));
  });
  std::erase_if(candidates_, [this](const btCollisionObject* o) { return !Blocks(self_, o); });
}

ShapeSweep::Hit ShapeSweep::Cast(const btTransform& from, Vector3 delta) const {
  Hit out;
  const float len = glm::length(delta);
  out.distance = len;
  if (!(len > kMinMove)) return out;
  btTransform to = from;
  to.setOrigin(from.getOrigin() + btVector3(delta.x, delta.y, delta.z));
  btVector3 lo, hi, lo2, hi2;
  shape_.getAabb(from, lo, hi);
  shape_.getAabb(to, lo2, hi2);
  lo.setMin(lo2);
  hi.setMax(hi2);
  const btVector3 dir = (to.getOrigin() - from.getOrigin()) / len;
  float best = 1.0f;
  // A linear GJK cast per convex shape: every shape in the world is a box, sphere or
  // capsule, alone or as a part of a compound body.
  auto castAgainst = [&](const btCollisionObject* o, int part, const btConvexShape* other, const btTransform& at) {
    btVoronoiSimplexSolver simplex;
    btGjkConvexCast cast(&shape_, other, &simplex);
    btConvexCast::CastResult r;
    r.m_fraction = best;
    if (!cast.calcTimeOfImpact(from, to, at, at, r)) return;
    if (!(r.m_fraction < best) && out.hit) return;
    btVector3 n = r.m_normal;
    if (!(n.length2() > 1e-12f)) return;
    n.normalize();
    if (n.dot(dir) > -1e-4f) return;  // a surface the shape is leaving
    best = r.m_fraction;
    out.hit = true;
    out.normal = {n.x(), n.y(), n.z()};
    out.point = {r.m_hitPoint.x(), r.m_hitPoint.y(), r.m_hitPoint.z()};
    out.object = o;
    out.part = part;
  };
  for (const btCollisionObject* o : candidates_) {
    if (!Overlap(lo, hi, o->getBroadphaseHandle())) continue;
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->isCompound()) {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound->getChildShape(i);
        if (child->isConvex())
          castAgainst(o, i, static_cast<const btConvexShape*>(child), o->getWorldTransform() * compound->getChildTransform(i));
      }
    } else if (shape->isConvex()) {
      castAgainst(o, -1, static_cast<const btConvexShape*>(shape), o->getWorldTransform());
    }
  }
  out.distance = std::clamp(best, 0.0f, 1.0f) * len;
  return out;
}

}  // namespace aq
