#pragma once
// Sweep-and-slide mover for an upright capsule: slides sideways along what it
// meets, then settles down onto walkable ground; when something blocks it, it
// tries again lifted by the step offset. Used by PhysicsWorld only; the
// collision world is passed in, never owned.
#include <array>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/shape_sweep.h"

class btCollisionWorld;
class btCollisionObject;
class btConvexShape;

namespace aq {

class CharacterMotion {
 public:
  struct Settings {
    float stepOffset = 0.3f;   ///< units
    float slopeLimit = 45.0f;  ///< degrees
    float skinWidth = 0.02f;   ///< units
  };
  /// A surface one of the move's sweeps met.
  struct Touch {
    const btCollisionObject* object = nullptr;
    int part = -1;  ///< The child shape of a compound object.
    Vector3 point{0};
    Vector3 normal{0};  ///< Pointing back at the capsule.
  };
  static constexpr int kMaxTouches = 8;
  struct Result {
    Vector3 centre{0};  ///< New capsule centre.
    bool grounded = false;
    bool sides = false;
    bool above = false;
    bool pushedOut = false;  ///< The move began inside something and was pushed out first.
    std::array<Touch, kMaxTouches> touches{};  ///< What the kept pass met, the first kMaxTouches.
    int touchCount = 0;
  };

  /// self is the character's own object (skipped by every sweep); candidates is storage kept
  /// between moves, nearby (optional) the character's static colliders kept between moves;
  /// all references must outlive this.
  CharacterMotion(btCollisionWorld& world, btCollisionObject& self, const btConvexShape& shape,
                  const Settings& settings, std::vector<const btCollisionObject*>& candidates,
                  ShapeSweep::NearbyStatics* nearby = nullptr);

  /// Moves the capsule centred at centre by displacement; wasGrounded allows stepping up ledges.
  /// A capsule that was not grounded lands only by moving down: otherwise it does not look
  /// for ground below at all.
  /// checkPenetration first pushes it out of whatever it overlaps (skip it when the last move
  /// ended clear). Leaves self's transform at the result.
  [[nodiscard]] Result Move(Vector3 centre, Vector3 displacement, bool wasGrounded, bool checkPenetration = true);

 private:
  struct SweepHit {
    bool hit = false;
    float distance = 0;
    Vector3 normal{0};
    Vector3 point{0};
    const btCollisionObject* object = nullptr;
    int part = -1;
  };
  struct Pass {
    Vector3 position{0};
    bool grounded = false, sides = false, above = false;
    bool steepBelow = false;  // the settle met a surface too steep to stand on
    std::array<Touch, kMaxTouches> touches{};
    int touchCount = 0;
    void Note(const SweepHit& h) {
      if (touchCount < kMaxTouches) touches[static_cast<std::size_t>(touchCount++)] = {h.object, h.part, h.point, h.normal};
    }
  };

  [[nodiscard]] SweepHit Sweep(Vector3 from, Vector3 delta) const;
  [[nodiscard]] Vector3 Depenetrate(Vector3 centre);
  [[nodiscard]] Pass Run(Vector3 start, Vector3 horizontal, float rise, float fall, float step, bool wasGrounded) const;
  void SlideSideways(Pass& pass, Vector3 horizontal) const;
  void SettleDown(Pass& pass, float fall, float highestEdge) const;
  [[nodiscard]] bool Walkable(Vector3 normal) const;
  [[nodiscard]] bool OnWalkableEdge(const SweepHit& hit, float highestEdge) const;
  void Place(Vector3 centre);
  [[nodiscard]] btTransform At(Vector3 centre) const;

  btCollisionWorld& world_;
  btCollisionObject& self_;
  const btConvexShape& shape_;
  Settings settings_;
  ShapeSweep sweep_;
  float minWalkableY_ = 0.7071f;
  float centreToFoot_ = 1.0f;  // from the capsule centre down to its lowest point
};

}  // namespace aq
