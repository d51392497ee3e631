/*
 * Scales a hit on a body part and hands it to the closest DamageReceiver, searching from the
 * part's own object up through its parents.
 */
#include "platform/packages/shooter_kit/hit_zone.h"

#include <cmath>

#include "platform/core/game_object.h"

namespace aq {

AQ_DEFINE_TYPE(HitZone, Behaviour)
void HitZone::Reflect(TypeBuilder<HitZone>& t) { t.Field("damageMultiplier", &HitZone::damageMultiplier); }

bool HitZone::Hit(int damage, const Vector3& velocity, float distance) {
  for (Transform* t = transform(); t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (auto* receiver = dynamic_cast<DamageReceiver*>(c.get())) {
        // Rounds to nearest, halves away from zero: 5 damage at 0.5 is 2.5 and becomes 3.
        int scaled = static_cast<int>(std::lround(static_cast<float>(damage) * damageMultiplier));
        receiver->ReceiveDamage(scaled, velocity, gameObject(), distance);
        // The first receiver ends the search, whatever ReceiveDamage returned.
        return true;
      }
  return false;
}

}  // namespace aq
