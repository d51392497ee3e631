/*
 * Glides the store camera between display points. At_FirstTruck only swaps the target held in
 * camPos; the movement happens in HandCamera, which Update calls each frame, so a new target is
 * approached over the following frames rather than jumped to.
 */
#include "frontend/store/camera_lerp.h"

#include "frontend/checked_index.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace aq {

SingleInstance<CameraLerp> CameraLerp::_instance;

AQ_DEFINE_TYPE(CameraLerp, Behaviour)
void CameraLerp::Reflect(TypeBuilder<CameraLerp>& t) {
  t.StaticField("_instance", &CameraLerp::_instance)
      .Field("Boat_CamPos", &CameraLerp::Boat_CamPos)
      .Field("camPos", &CameraLerp::camPos)
      .Method("At_FirstTruck", &CameraLerp::At_FirstTruck)
      .Method("HandCamera", &CameraLerp::HandCamera);
}

CameraLerp* CameraLerp::Instance() { return _instance.GetOrFind(); }
void CameraLerp::SetInstance(CameraLerp* value) { _instance.Set(value); }

void CameraLerp::Start() {
  if (!Boat_CamPos.empty()) camPos = Boat_CamPos[0];
}

void CameraLerp::Update() { HandCamera(); }

void CameraLerp::At_FirstTruck(int pos) {
  if (Boat_CamPos.empty()) return;
  camPos = Boat_CamPos[CheckedIndex(pos, Boat_CamPos.size(), "CameraLerp.Boat_CamPos")];
}

void CameraLerp::HandCamera() {
  GameObject* target = camPos.Get();
  // With no target the camera stays where it is.
  if (!target) return;
  // A frame of 0.02 s covers 4 % of the remaining way; from 0.5 s upward the share is capped at 1
  // and the camera lands on the point.
  const float t = Math::Clamp01(2.0f * Time::deltaTime());
  Transform* self = transform();
  const Vector3 position = self->position();
  self->SetPosition(position + (target->transform()->position() - position) * t);
  self->SetRotation(Math::Lerp(self->rotation(), target->transform()->rotation(), t));
}

}  // namespace aq
