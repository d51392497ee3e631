#pragma once
#include "platform/core/behaviour.h"

namespace aq {

/// On a building that takes several blows: counts contacts with the gorilla's contact
/// colliders ("PlayerCol"); the hit-box fells it only once the count reaches 5.
class BuildingDetection : public Behaviour {
  AQ_COMPONENT(BuildingDetection)

  /// Contacts so far with objects tagged "PlayerCol" (saturates at the 32-bit limit).
  int counter = 0;

  void OnCollisionEnter(const Collision& c) override;
  void OnTriggerEnter(Component* otherCollider) override;

 private:
  void Count(const GameObject* other);
};

}  // namespace aq
