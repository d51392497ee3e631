/*
 * Stops a car's path movement when an object tagged as the gorilla or its contact collider touches
 * it, by solid contact or trigger. Nothing here resumes the movement or clears isPaused.
 */
#include "level/smash/car_to_player_collision_detection.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/packages/tween/path_follower.h"

namespace aq {

AQ_DEFINE_TYPE(CarToPlayerCollisionDetection, Behaviour)
void CarToPlayerCollisionDetection::Reflect(TypeBuilder<CarToPlayerCollisionDetection>& t) {
  t.Field("isPaused", &CarToPlayerCollisionDetection::isPaused);
}

void CarToPlayerCollisionDetection::Touch(const GameObject* other) {
  if (!other || !(other->CompareTag("Player") || other->CompareTag("PlayerCol"))) return;
  Log("Car Detected to Player");
  // Later touches are still logged above, but the paths are paused only once.
  if (isPaused) return;
  PathFollower::PauseAll(gameObject());
  isPaused = true;
}

void CarToPlayerCollisionDetection::OnCollisionEnter(const Collision& c) { Touch(c.gameObject.Get()); }

void CarToPlayerCollisionDetection::OnTriggerEnter(Component* otherCollider) {
  Touch(otherCollider ? otherCollider->gameObject() : nullptr);
}

}  // namespace aq
