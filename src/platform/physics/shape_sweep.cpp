#include "platform/physics/shape_sweep.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>

#include "platform/physics/split_broadphase.h"

namespace aq {
namespace {

constexpr float kMinMove = 1e-6f;
// How much larger than a move's reach a mover's nearby static colliders are gathered.
constexpr float kNearbySpare = 2.0f;

bool Overlap(const btVector3& lo, const btVector3& hi, const btVector3& boxLo, const btVector3& boxHi) {
  return lo.x() <= boxHi.x() && hi.x() >= boxLo.x() && lo.y() <= boxHi.y() && hi.y() >= boxLo.y() &&
         lo.z() <= boxHi.z() && hi.z() >= boxLo.z();
}
bool Overlap(const btVector3& lo, const btVector3& hi, const btBroadphaseProxy* p) {
  return Overlap(lo, hi, p->m_aabbMin, p->m_aabbMax);
}

}  // namespace

ShapeSweep::ShapeSweep(btCollisionWorld& world, const btCollisionObject& self, const btConvexShape& shape,
                       std::vector<const btCollisionObject*>& candidates, NearbyStatics* nearby)
    : world_(world), self_(self), shape_(shape), candidates_(candidates), nearby_(nearby) {}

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
  const btVector3 from = lo - grow, to = hi + grow;
  auto add = [this](const btBroadphaseProxy* p) {
    candidates_.push_back(static_cast<const btCollisionObject*>(p->m_clientObject));
  };
  broadphase->ForEachMovingOverlapping(from, to, add);
  if (nearby_ == nullptr) {
    broadphase->ForEachStaticOverlapping(from, to, add);
  } else {
    NearbyStatics& n = *nearby_;
    const bool inside = n.lo.x() <= from.x() && n.lo.y() <= from.y() && n.lo.z() <= from.z() &&
                        n.hi.x() >= to.x() && n.hi.y() >= to.y() && n.hi.z() >= to.z();
    if (!inside || n.version != broadphase->StaticsVersion()) {
      // Gathered for a box a few units larger, so a mover that keeps going looks again only
      // every few moves. A query for the larger box finds the smaller one's colliders in the
      // same order, so the list filtered below is just what a fresh query would give.
      const btVector3 spare(kNearbySpare, kNearbySpare, kNearbySpare);
      n.lo = from - spare;
      n.hi = to + spare;
      n.version = broadphase->StaticsVersion();
      n.entries.clear();
      broadphase->ForEachStaticBox(n.lo, n.hi, [&](const btBroadphaseProxy* p, const btVector3& boxLo,
                                                   const btVector3& boxHi) { n.entries.push_back({boxLo, boxHi, p}); });
    }
    for (const NearbyStatics::Entry& e : n.entries)
      if (Overlap(from, to, e.lo, e.hi)) add(e.proxy);
  }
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
