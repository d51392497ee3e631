#pragma once
// A body part of a shooter character: a hit on its collider is damage to the nearest
// damage receiver above it (the character), with the part as the object hit.
#include "platform/core/behaviour.h"

namespace aq {

class GameObject;

/// What a hit zone damages: the character above the part.
class DamageReceiver {
 public:
  virtual ~DamageReceiver() = default;
  virtual bool ReceiveDamage(int damage, const Vector3& velocity, GameObject* part, float distance) = 0;
};

class HitZone : public Behaviour {
  AQ_COMPONENT(HitZone)
  /// Damage is multiplied by this (a head takes more than a leg).
  float damageMultiplier = 1;
  /// Passes a hit on to the character; false when no receiver is above this part.
  bool Hit(int damage, const Vector3& velocity, float distance);
};

}  // namespace aq
