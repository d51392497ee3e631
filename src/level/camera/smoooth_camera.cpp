/*
 * Eases the camera's yaw and height toward those wanted by the followed point, then places it
 * behind that point and aims it. The camera's own transform carries the smoothing state from frame
 * to frame, so anything else that moves it shifts the starting point of the next step.
 */
#include "level/camera/smoooth_camera.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace aq {

AQ_DEFINE_TYPE(SmooothCamera, Behaviour)
void SmooothCamera::Reflect(TypeBuilder<SmooothCamera>& t) {
  t.Field("PlayerPos", &SmooothCamera::PlayerPos)
      .Field("target", &SmooothCamera::target)
      .Field("distance", &SmooothCamera::distance)
      .Field("height", &SmooothCamera::height)
      .Field("heightDamping", &SmooothCamera::heightDamping)
      .Field("rotationDamping", &SmooothCamera::rotationDamping);
}

void SmooothCamera::Start() {
  // A delayed call by name (an in-level ad request) that no component answers.
  Invoke("ShowInLevelAd", 1.0f);
}

Transform* SmooothCamera::FindLookAtPoint() {
  World* world = World::CurrentOrNull();
  GameObject* point = world ? world->Find("CamLookAt") : nullptr;
  return point ? point->transform() : nullptr;
}

float SmooothCamera::ShortestTurn(float currentDegrees, float wantedDegrees) {
  float d = wantedDegrees - currentDegrees;
  if (!std::isfinite(d)) return 0.0f;
  // Brings the difference into one turn before choosing the short way: from 350 to 10 gives -340,
  // which becomes 20; from 10 to 350 gives 340, which becomes -20 below.
  d -= 360.0f * std::floor(d / 360.0f);
  d = Math::Clamp(d, 0.0f, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

void SmooothCamera::LateUpdate() {
  // Retried each frame while empty, so a point that appears after the camera is still picked up.
  if (!target) target = FindLookAtPoint();
  Transform* followed = target.Get();
  Transform* self = transform();
  if (!followed || !self) return;

  const Vector3 targetPos = followed->position();
  const float wantedAngle = followed->eulerAngles().y;
  const float wantedHeight = targetPos.y + height;
  float angle = self->eulerAngles().y;
  float currentHeight = self->position().y;

  const float dt = Time::deltaTime();
  // At the default rate, a 0.02 s frame closes 6 % of the gap. The cap at 1 keeps a long frame
  // from swinging past the wanted angle.
  angle += ShortestTurn(angle, wantedAngle) * Math::Clamp(rotationDamping * dt, 0.0f, 1.0f);
  currentHeight += (wantedHeight - currentHeight) * Math::Clamp(heightDamping * dt, 0.0f, 1.0f);

  const Quaternion rotation = Math::Euler(Vector3(0, angle, 0));
  Vector3 position = targetPos - (rotation * Vec3::forward) * distance;
  // Replaces the height from the offset, so height eases at its own rate.
  position.y = currentHeight;
  // Keeps a NaN or infinite value out of the transform, where the next frame would read it back.
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return;
  self->SetPosition(position);
  // A target at the camera's own position keeps the current rotation (LookAt skips it).
  self->LookAt(targetPos);
}

}  // namespace aq
