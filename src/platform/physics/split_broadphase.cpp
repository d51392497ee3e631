#include "platform/physics/split_broadphase.h"

#include <algorithm>

namespace aq {
namespace {

Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }

// A moving proxy's grid box is its body's bounds grown by this much, so small moves leave
// the grid (and the pairs) alone.
constexpr float kMovingMargin = 0.05f;
// Moves longer than this (teleports) grow the box by the margin only.
constexpr float kMaxLead = 2.0f;

}  // namespace

// Adds the pair of a proxy whose bounds changed with every proxy it now overlaps; the pair
// cache filters by group and mask and keeps one entry per pair.
struct SplitBroadphase::PairAdder {
  SplitBroadphase& self;
  Proxy* proxy;
  void operator()(btBroadphaseProxy* other) const {
    if (other != proxy) self.pairs_.addOverlappingPair(proxy, other);
  }
};

// Drops the pairs whose boxes came apart, among those with a side whose bounds changed.
struct SplitBroadphase::StalePairs : btOverlapCallback {
  explicit StalePairs(const SplitBroadphase& self) : self(self) {}
  bool processOverlap(btBroadphasePair& pair) override {
    const auto* a = static_cast<const Proxy*>(pair.m_pProxy0);
    const auto* b = static_cast<const Proxy*>(pair.m_pProxy1);
    if (a->dirty < 0 && b->dirty < 0) return false;
    return !Intersect(self.VolumeOf(a), self.VolumeOf(b));
  }
  const SplitBroadphase& self;
};

SplitBroadphase::SplitBroadphase(int staticGroup) : staticGroup_(staticGroup) {}

// The world destroys its objects' proxies before the broadphase goes.
SplitBroadphase::~SplitBroadphase() = default;

btBroadphaseProxy* SplitBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int /*shapeType*/,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* /*dispatcher*/) {
  auto* p = new Proxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
  p->m_uniqueId = nextId_++;
  if (collisionFilterGroup == staticGroup_) {
    p->slot = statics_.Insert(FromBt(aabbMin), FromBt(aabbMax), p);
  } else {
    p->box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    p->box.Expand(btVector3(kMovingMargin, kMovingMargin, kMovingMargin));
    p->cell = grid_.Insert(FromBt(p->box.Mins()), FromBt(p->box.Maxs()), p);
  }
  MarkDirty(p);
  return p;
}

void SplitBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  auto* p = static_cast<Proxy*>(proxy);
  if (p->cell >= 0) grid_.Remove(p->cell);
  if (p->slot >= 0) statics_.Remove(p->slot);
  pairs_.removeOverlappingPairsContainingProxy(p, dispatcher);
  if (p->dirty >= 0) {
    Proxy* last = dirty_.back();
    dirty_[static_cast<std::size_t>(p->dirty)] = last;
    last->dirty = p->dirty;
    dirty_.pop_back();
  }
  delete p;
}

void SplitBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* /*dispatcher*/) {
  auto* p = static_cast<Proxy*>(proxy);
  p->m_aabbMin = aabbMin;
  p->m_aabbMax = aabbMax;
  if (p->slot >= 0) {
    statics_.Move(p->slot, FromBt(aabbMin), FromBt(aabbMax));
    MarkDirty(p);
    return;
  }
  btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
  if (p->box.Contain(box)) return;
  // Grown ahead by twice the move since the last update, a body that keeps going leaves
  // its grid box every few steps instead of at every one.
  const btVector3 ahead = (box.Center() - p->box.Center()) * 2;
  box.Expand(btVector3(kMovingMargin, kMovingMargin, kMovingMargin));
  if (ahead.length2() < kMaxLead * kMaxLead) box.SignedExpand(ahead);
  p->box = box;
  grid_.Move(p->cell, FromBt(box.Mins()), FromBt(box.Maxs()));
  MarkDirty(p);
}

void SplitBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
  aabbMin = proxy->m_aabbMin;
  aabbMax = proxy->m_aabbMax;
}

void SplitBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
  // The callback tests every candidate exactly; the segment's box (grown by the cast
  // shape's bounds) finds them.
  btVector3 lo = rayFrom, hi = rayFrom;
  lo.setMin(rayTo);
  hi.setMax(rayTo);
  ForEachOverlapping(lo + aabbMin, hi + aabbMax, [&](btBroadphaseProxy* p) { rayCallback.process(p); });
}

void SplitBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
  ForEachOverlapping(aabbMin, aabbMax, [&](btBroadphaseProxy* p) { callback.process(p); });
}

void SplitBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  if (dirty_.empty()) return;
  // Static solids pair only with moving proxies whose mask takes them in.
  for (std::size_t i = 0; i < dirty_.size(); ++i) {
    Proxy* p = dirty_[i];
    const btDbvtVolume box = VolumeOf(p);
    const PairAdder add{*this, p};
    grid_.Query(FromBt(box.Mins()), FromBt(box.Maxs()), [&](void* user) { add(static_cast<Proxy*>(user)); });
    if (p->slot < 0 && (p->m_collisionFilterMask & staticGroup_) != 0)
      statics_.Query(FromBt(box.Mins()), FromBt(box.Maxs()), [&](void* user) { add(static_cast<Proxy*>(user)); });
  }
  StalePairs stale(*this);
  pairs_.processAllOverlappingPairs(&stale, dispatcher);
  for (Proxy* p : dirty_) p->dirty = -1;
  dirty_.clear();
}

void SplitBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  Vector3 lo, hi, movingLo, movingHi;
  statics_.Bounds(lo, hi);
  grid_.Bounds(movingLo, movingHi);
  if (statics_.Size() == 0) {
    lo = movingLo;
    hi = movingHi;
  } else if (grid_.Size() > 0) {
    lo = glm::min(lo, movingLo);
    hi = glm::max(hi, movingHi);
  }
  aabbMin = ToBt(lo);
  aabbMax = ToBt(hi);
}

void SplitBroadphase::MarkDirty(Proxy* p) {
  if (p->dirty >= 0) return;
  p->dirty = static_cast<int>(dirty_.size());
  dirty_.push_back(p);
}

btDbvtVolume SplitBroadphase::VolumeOf(const Proxy* p) const {
  if (p->cell >= 0) return p->box;
  return btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax);
}

}  // namespace aq
