/*
 * Moves the camera on a rising circle around the followed point. OnEnable restarts the clock and
 * fixes the starting angle, and LateUpdate computes the position afresh from the elapsed time, so
 * each activation repeats the move from its beginning. The point's position is read every frame,
 * so the circle travels with it.
 */
#include "level/camera/special_attack_camera.h"

#include <cmath>

#include "level/camera/smoooth_camera.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace aq {

AQ_DEFINE_TYPE(SpecialAttackCamera, Behaviour)
void SpecialAttackCamera::Reflect(TypeBuilder<SpecialAttackCamera>& t) {
  t.Field("target", &SpecialAttackCamera::target)
      .Field("radius", &SpecialAttackCamera::radius)
      .Field("startHeight", &SpecialAttackCamera::startHeight)
      .Field("topHeight", &SpecialAttackCamera::topHeight)
      .Field("orbitSpeed", &SpecialAttackCamera::orbitSpeed)
      .Field("riseTime", &SpecialAttackCamera::riseTime);
}

void SpecialAttackCamera::OnEnable() {
  elapsed_ = 0.0f;
  startAngle_ = 0.0f;
  if (!target) target = SmooothCamera::FindLookAtPoint();
  // Start from behind the point, where the level camera stood.
  if (Transform* followed = target.Get()) startAngle_ = followed->eulerAngles().y + 180.0f;
}

void SpecialAttackCamera::LateUpdate() {
  Transform* followed = target.Get();
  Transform* self = transform();
  if (!followed || !self) return;
  // Counted only while there is a target. With the defaults, 1.15 s is half of the rise: the
  // camera is 9 units up and has turned 46 degrees. After 2.3 s the height stays, but the circling
  // goes on.
  elapsed_ += Time::deltaTime();
  const float rise = Math::Clamp01(Math::SafeDivide(elapsed_, riseTime, 1.0f));
  const float angle = (startAngle_ + orbitSpeed * elapsed_) * Math::Deg2Rad;
  const Vector3 centre = followed->position();
  const Vector3 offset(std::sin(angle) * radius, Math::Lerp(startHeight, topHeight, rise), std::cos(angle) * radius);
  self->SetPosition(centre + offset);
  self->LookAt(centre);
}

}  // namespace aq
