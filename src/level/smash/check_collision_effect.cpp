/*
 * Sends solid contacts and trigger entries alike to Report, which logs the other object's name and
 * changes nothing in either object.
 */
#include "level/smash/check_collision_effect.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace aq {

AQ_DEFINE_TYPE(CheckCollisionEffect, Behaviour)
void CheckCollisionEffect::Reflect(TypeBuilder<CheckCollisionEffect>& t) {
  t.Field("DestructionEffect", &CheckCollisionEffect::DestructionEffect)
      .Method("checkEffect", &CheckCollisionEffect::checkEffect);
}

// The name follows the text without a space: an object named "Car" logs "Collided colliderCar".
void CheckCollisionEffect::Report(const GameObject* other) {
  if (other) Log("Collided collider" + other->name);
}

void CheckCollisionEffect::OnCollisionEnter(const Collision& c) { Report(c.gameObject.Get()); }

void CheckCollisionEffect::OnTriggerEnter(Component* otherCollider) {
  Report(otherCollider ? otherCollider->gameObject() : nullptr);
}

}  // namespace aq
