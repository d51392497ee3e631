#pragma once
// Linear sweeps of a convex shape through the collision world, as movers need them: the
// colliders near the whole motion are gathered from the broadphase once, then each sweep
// of the motion casts against those of them its own path overlaps. Used by PhysicsWorld
// and CharacterMotion only.
#include <cstdint>
#include <vector>

#include <LinearMath/btTransform.h>

#include "platform/core/math.h"

struct btBroadphaseProxy;
class btCollisionWorld;
class btCollisionObject;
class btConvexShape;

namespace aq {

class ShapeSweep {
 public:
  struct Hit {
    bool hit = false;
    float distance = 0;  ///< Along the sweep, units (the full length when nothing was hit).
    Vector3 normal{0};   ///< Unit normal of the surface met, pointing back at the mover.
    Vector3 point{0};
    const btCollisionObject* object = nullptr;
    int part = -1;  ///< The child shape met, when the object is a compound.
  };

  /// The static colliders near a mover, kept from move to move: a mover that stays inside
  /// the box they were gathered for, while no static collider changed, looks them up again
  /// in this short list instead of the broadphase.
  struct NearbyStatics {
    btVector3 lo{0, 0, 0}, hi{0, 0, 0};
    std::uint64_t version = ~std::uint64_t{0};  // of the broadphase's statics; none gathered yet
    // Each with its bounds, so going through the list reads no collider.
    struct Entry {
      btVector3 lo, hi;
      const btBroadphaseProxy* proxy;
    };
    std::vector<Entry> entries;
  };

  /// self is the mover (never hit); candidates is storage the caller keeps between moves;
  /// nearby (optional) is the mover's own list of static colliders around it.
  ShapeSweep(btCollisionWorld& world, const btCollisionObject& self, const btConvexShape& shape,
             std::vector<const btCollisionObject*>& candidates, NearbyStatics* nearby = nullptr);

  /// Gathers what a motion could meet: the shape at `at` grown by reach units on every side.
  void Gather(const btTransform& at, float reach);
  /// Sweeps the shape from `from` by delta (rotation kept) against the gathered colliders.
  /// Surfaces the shape is already leaving do not stop it.
  [[nodiscard]] Hit Cast(const btTransform& from, Vector3 delta) const;
  /// True for a collider that stops the mover self: solid, not self, not told to ignore it.
  [[nodiscard]] static bool Blocks(const btCollisionObject& self, const btCollisionObject* other);

 private:
  btCollisionWorld& world_;
  const btCollisionObject& self_;
  const btConvexShape& shape_;
  std::vector<const btCollisionObject*>& candidates_;
  NearbyStatics* nearby_;
};

}  // namespace aq
