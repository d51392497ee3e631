/*
 * Solid contacts and trigger entries feed the same tally through Count. Nothing here lowers or
 * resets it, and attackCollider::HitBuilding reads it to decide whether the building falls.
 */
#include "level/smash/building_detection.h"

#include "platform/core/game_object.h"

namespace aq {

AQ_DEFINE_TYPE(BuildingDetection, Behaviour)
void BuildingDetection::Reflect(TypeBuilder<BuildingDetection>& t) { t.Field("counter", &BuildingDetection::counter); }

void BuildingDetection::Count(const GameObject* other) {
  if (other && other->CompareTag("PlayerCol")) counter = Math::SaturatingAdd(counter, 1);
}

void BuildingDetection::OnCollisionEnter(const Collision& c) { Count(c.gameObject.Get()); }

void BuildingDetection::OnTriggerEnter(Component* otherCollider) {
  Count(otherCollider ? otherCollider->gameObject() : nullptr);
}

}  // namespace aq
