#pragma once
// The special-attack camera's move: while its object is active it circles the followed
// point, rising as the leap rises, and always looks at it. Its animator holds the state
// the gorilla controller triggers ("isSpecialOn"); this component gives that state its motion.
#include "platform/core/behaviour.h"

namespace aq {

class SpecialAttackCamera : public Behaviour {
  AQ_COMPONENT(SpecialAttackCamera)
  /// The followed point; found as the object named "CamLookAt" while empty.
  Ref<Transform> target;
  /// Horizontal distance from the followed point, world units.
  float radius = 16.0f;
  /// Height above the followed point at the start and at the top of the move.
  float startHeight = 4.0f;
  float topHeight = 14.0f;
  /// Turn around the point, degrees per second of scaled time.
  float orbitSpeed = 40.0f;
  /// Seconds of scaled time from start height to top height.
  float riseTime = 2.3f;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  float elapsed_ = 0.0f;
  float startAngle_ = 0.0f;
};

}  // namespace aq
