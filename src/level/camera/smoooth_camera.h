#pragma once
// Follow camera of a level: keeps a fixed distance behind the followed point, turns
// smoothly toward the way the point faces, eases to a fixed height above it and always
// looks at it. The followed point is found by name ("CamLookAt") when none is set.
#include "platform/core/behaviour.h"

namespace aq {

class SmooothCamera : public Behaviour {
  AQ_COMPONENT(SmooothCamera)
  /// Not used.
  Ref<Transform> PlayerPos;
  /// The followed point; found as the object named "CamLookAt" while empty.
  Ref<Transform> target;
  /// Horizontal distance behind the followed point, world units.
  float distance = 10.0f;
  /// Height above the followed point, world units.
  float height = 5.0f;
  /// Rate of the height smoothing, per second.
  float heightDamping = 2.0f;
  /// Rate of the turn smoothing, per second.
  float rotationDamping = 3.0f;

  void Start() override;
  void LateUpdate() override;

  /// The transform of the active object named "CamLookAt", or nullptr.
  [[nodiscard]] static Transform* FindLookAtPoint();
  /// The shorter signed turn from current to wanted, degrees in -180..180.
  [[nodiscard]] static float ShortestTurn(float currentDegrees, float wantedDegrees);
};

}  // namespace aq
