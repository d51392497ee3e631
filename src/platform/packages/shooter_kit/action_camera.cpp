/*
 * Turns the camera toward lookAt a little each frame and leaves its position alone. With no target
 * the camera keeps its rotation.
 */
#include "platform/packages/shooter_kit/action_camera.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace aq {

AQ_DEFINE_TYPE(ActionCamera, Behaviour)
void ActionCamera::Reflect(TypeBuilder<ActionCamera>& t) {
  t.Field("lookAt", &ActionCamera::lookAt).Field("followSpeed", &ActionCamera::followSpeed);
}

ActionCamera* ActionCamera::Find() {
  World* w = World::CurrentOrNull();
  return w ? w->FindObjectOfType<ActionCamera>() : nullptr;
}

void ActionCamera::LateUpdate() {
  Transform* t = lookAt.Get();
  if (!t) return;
  Vector3 dir = t->position() - transform()->position();
  // With the target at the camera's own position there is no direction to look along.
  if (Math::Magnitude(dir) < 1e-5f) return;
  Quaternion want = Math::LookRotation(dir);
  // At 0.02 s a frame and followSpeed 4 this covers 0.08 of the way; a 0.5 s frame gives 2,
  // clamped to 1 so it cannot overshoot.
  transform()->SetRotation(Math::Lerp(transform()->rotation(), want, Math::Clamp01(Time::deltaTime() * followSpeed)));
}

}  // namespace aq
