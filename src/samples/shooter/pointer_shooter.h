#pragma once
// The ragdoll yard's shooter: Space (or a touch of the "Jump" button) fires a ray from
// the main camera through the pointer; a body part it meets passes the hit on to its
// character, and the surface shows its impact.
#include "platform/core/behaviour.h"

namespace aq {

class PointerShooter : public Behaviour {
  AQ_COMPONENT(PointerShooter)
  int damage = 34;
  /// Impulse given to the part hit, along the ray.
  float force = 25;
  int shotsFired = 0;

  void Update() override;
  /// Fires through a screen point (pixels, y down); true when a hit zone was met.
  bool ShootAt(Vector2 screenPoint);
};

}  // namespace aq
