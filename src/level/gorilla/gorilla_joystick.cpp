/*
 * Fills in the joystick's hooks with checks on the gorilla's state. PlayerManager supplies that
 * state in two ways: its isAttack flag refuses drags, and the constraints it sets on the body
 * limit what MoveTarget may change.
 */
#include "level/gorilla/gorilla_joystick.h"

#include "level/gorilla/player_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/colliders.h"

namespace aq {

AQ_DEFINE_TYPE(GorillaJoystick, Joystick)
void GorillaJoystick::Reflect(TypeBuilder<GorillaJoystick>&) {}

// Without a gorilla in the scene, drags are accepted.
bool GorillaJoystick::AcceptDrag() {
  const PlayerManager* gorilla = PlayerManager::Instance();
  if (gorilla && gorilla->isAttack) return false;
  Log("IsWalk Runnung");
  return true;
}

void GorillaJoystick::OnRelease() {
  Log("IsIdle Runnung");
  if (PlayerManager* gorilla = PlayerManager::Instance()) {
    if (Animator* anim = gorilla->animator.Get()) anim->SetTrigger("isIdle");
  }
}

void GorillaJoystick::MoveTarget(GameObject& go, const Vector3& displacement, const Quaternion& rotation) {
  // The frozen axes of the target's body hold still, as they would under physics.
  const Rigidbody* body = go.GetComponent<Rigidbody>();
  // The constraints are bit flags, masked by hand because the transform is written directly.
  const int frozen = body ? static_cast<int>(body->constraints) : 0;
  Vector3 step = displacement;
  if (frozen & static_cast<int>(RigidbodyConstraints::FreezePositionX)) step.x = 0;
  if (frozen & static_cast<int>(RigidbodyConstraints::FreezePositionY)) step.y = 0;
  if (frozen & static_cast<int>(RigidbodyConstraints::FreezePositionZ)) step.z = 0;
  // Turning stops only when every FreezeAll bit is set; with FreezeRotation alone, the state
  // PlayerManager restores after an attack, the stick still turns the gorilla.
  const bool turnLocked = (frozen & static_cast<int>(RigidbodyConstraints::FreezeAll)) ==
                          static_cast<int>(RigidbodyConstraints::FreezeAll);
  Transform* tr = go.transform();
  tr->SetPosition(tr->position() + step);
  if (!turnLocked) tr->SetRotation(rotation);
}

}  // namespace aq
