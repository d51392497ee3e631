#pragma once
// Bullet broadphase that keeps static solids apart from everything else. Static solids sit
// in a compact tree of their own and never pair with each other, so a moving body's bounds
// update searches only the moving grid, and only bodies that collide with static solids
// (simulated ones) look them up. Moving proxies are kept in a grid over the ground plane,
// which serves box queries, ray walks and the pair search. Pairs are searched once per step
// for the proxies whose bounds changed, not at every move. Used by PhysicsWorld and its
// sweeps.
#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "platform/physics/moving_box_grid.h"
#include "platform/physics/static_box_tree.h"

namespace aq {

class SplitBroadphase final : public btBroadphaseInterface {
 public:
  /// Proxies created in staticGroup are static solids: they go to the static tree.
  explicit SplitBroadphase(int staticGroup);
  ~SplitBroadphase() override;
  SplitBroadphase(const SplitBroadphase&) = delete;
  SplitBroadphase& operator=(const SplitBroadphase&) = delete;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
  const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  void printStats() override {}

  /// Calls fn(proxy) for every proxy whose box overlaps [lo, hi]; moving proxies' boxes are
  /// a little larger than their bodies.
  template <class F>
  void ForEachOverlapping(const btVector3& lo, const btVector3& hi, F&& fn);
  /// The same over moving proxies only, then over static ones only.
  template <class F>
  void ForEachMovingOverlapping(const btVector3& lo, const btVector3& hi, F&& fn);
  template <class F>
  void ForEachStaticOverlapping(const btVector3& lo, const btVector3& hi, F&& fn);
  /// The same as fn(proxy, its box's lowest corner, highest corner), read from the index.
  template <class F>
  void ForEachStaticBox(const btVector3& lo, const btVector3& hi, F&& fn);
  /// Changes whenever a static proxy is created, destroyed or moved.
  [[nodiscard]] std::uint64_t StaticsVersion() const { return statics_.Version(); }
  /// Visits the proxies a ray from `from` along `dir` (unit length) may enter within best,
  /// nearest first as far as the indexes tell (see StaticBoxTree::WalkNearestFirst); enter
  /// takes a box's lowest and highest corners as three floats each.
  template <class Enter, class Visit>
  void WalkRay(Vector3 from, Vector3 dir, Enter&& enter, Visit&& visit, const float& best);

 private:
  struct Proxy : btBroadphaseProxy {
    using btBroadphaseProxy::btBroadphaseProxy;
    btDbvtVolume box;            // a moving proxy's box in the grid: its bounds and a margin
    int cell = -1;               // in the moving grid
    int slot = -1;               // in the static tree
    int dirty = -1;              // index in dirty_ while its bounds changed since the last pair search
  };
  struct PairAdder;
  struct StalePairs;

  void MarkDirty(Proxy* p);
  [[nodiscard]] btDbvtVolume VolumeOf(const Proxy* p) const;

  int staticGroup_;
  btHashedOverlappingPairCache pairs_;
  MovingBoxGrid grid_;
  StaticBoxTree statics_;
  std::vector<Proxy*> dirty_;
  int nextId_ = 1;
};

template <class F>
void SplitBroadphase::ForEachOverlapping(const btVector3& lo, const btVector3& hi, F&& fn) {
  ForEachMovingOverlapping(lo, hi, fn);
  ForEachStaticOverlapping(lo, hi, fn);
}

template <class F>
void SplitBroadphase::ForEachMovingOverlapping(const btVector3& lo, const btVector3& hi, F&& fn) {
  grid_.Query(Vector3(lo.x(), lo.y(), lo.z()), Vector3(hi.x(), hi.y(), hi.z()),
              [&](void* user) { fn(static_cast<btBroadphaseProxy*>(static_cast<Proxy*>(user))); });
}

template <class F>
void SplitBroadphase::ForEachStaticBox(const btVector3& lo, const btVector3& hi, F&& fn) {
  statics_.QueryBoxes(Vector3(lo.x(), lo.y(), lo.z()), Vector3(hi.x(), hi.y(), hi.z()),
                      [&](void* user, const float* boxLo, const float* boxHi) {
                        fn(static_cast<btBroadphaseProxy*>(static_cast<Proxy*>(user)), btVector3(boxLo[0], boxLo[1], boxLo[2]),
                           btVector3(boxHi[0], boxHi[1], boxHi[2]));
                      });
}

template <class F>
void SplitBroadphase::ForEachStaticOverlapping(const btVector3& lo, const btVector3& hi, F&& fn) {
  statics_.Query(Vector3(lo.x(), lo.y(), lo.z()), Vector3(hi.x(), hi.y(), hi.z()),
                 [&](void* user) { fn(static_cast<btBroadphaseProxy*>(static_cast<Proxy*>(user))); });
}

template <class Enter, class Visit>
void SplitBroadphase::WalkRay(Vector3 from, Vector3 dir, Enter&& enter, Visit&& visit, const float& best) {
  auto visitProxy = [&](void* user) { visit(static_cast<btBroadphaseProxy*>(static_cast<Proxy*>(user))); };
  // Static colliders first: the closest of them is usually met within a few units, and the
  // moving grid's cells are then walked only that far.
  statics_.WalkNearestFirst(enter, visitProxy, best);
  grid_.WalkRay(from, dir, enter, visitProxy, best);
}

}  // namespace aq
