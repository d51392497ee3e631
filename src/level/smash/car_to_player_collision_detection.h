#pragma once
#include "platform/core/behaviour.h"

namespace aq {

/// On a moving car: the first touch of the gorilla stops the car's path movement.
class CarToPlayerCollisionDetection : public Behaviour {
  AQ_COMPONENT(CarToPlayerCollisionDetection)

  void OnCollisionEnter(const Collision& c) override;
  void OnTriggerEnter(Component* otherCollider) override;

 private:
  void Touch(const GameObject* other);
  /// The car has already been stopped.
  bool isPaused = false;
};

}  // namespace aq
