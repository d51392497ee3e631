/*
 * Moves and turns the object along its own axes, scaled by frame time so that speed does not
 * depend on frame rate: at moveSpeed 20, a 0.02 s frame covers 0.4 units.
 */
#include "samples/shooter/player.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace aq {

AQ_DEFINE_TYPE(Player, Behaviour)
void Player::Reflect(TypeBuilder<Player>& t) {
  t.Field("moveSpeed", &Player::moveSpeed).Field("rotationSpeed", &Player::rotationSpeed);
}

void Player::Update() {
  const float dt = Time::deltaTime();
  transform()->Translate(Vec3::forward * moveSpeed * Input::GetAxis("Vertical") * dt, Space::Self);
  transform()->Rotate({0, rotationSpeed * Input::GetAxis("Horizontal") * dt, 0}, Space::Self);
}

}  // namespace aq
