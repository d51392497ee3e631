#pragma once
// The ground test that the level's walking characters share: a collider is required; on the
// ground when the character controller says so, otherwise when a ray straight down from the
// centre of the collider's bounds meets something within distance + 0.1.
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"

namespace aq {

inline bool OnGround(const GameObject& body, const CharacterController* controller, float distance) {
  auto* collider = body.GetComponent<Collider>();
  if (!collider) return false;
  if (controller && controller->isGrounded()) return true;
  return Physics::Raycast(collider->bounds().center, -Vec3::up, distance + 0.1f);
}

}  // namespace aq
