/*
 * Turns mouse movement into two angles and a distance, places the object on a sphere of that
 * radius and shifts it by the target's position. The angles and zoomDistance carry over between
 * frames, while the offset upVal is rebuilt on every update.
 */
#include "samples/shooter/aim_camera.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/graphics/camera.h"
#include "platform/input/input.h"

namespace aq {

AQ_DEFINE_TYPE(AimCamera, Behaviour)
void AimCamera::Reflect(TypeBuilder<AimCamera>& t) {
  t.Field("target", &AimCamera::target)
      .Field("f0Dir", &AimCamera::f0Dir)
      .Field("upVal", &AimCamera::upVal)
      .Field("zoomDistance", &AimCamera::zoomDistance)
      .Field("theta", &AimCamera::theta)
      .Field("fai", &AimCamera::fai)
      .Field("loc_x", &AimCamera::loc_x)
      .Field("loc_y", &AimCamera::loc_y)
      .Field("panWeight", &AimCamera::panWeight);
}

void AimCamera::Update() {
  const float mx = Input::GetAxis("Mouse X");
  const float my = Input::GetAxis("Mouse Y");
  const bool alt = Input::GetKey(KeyCode::LeftAlt);
  if (Input::GetMouseButton(0) && !alt) {
    f0Dir = {mx * 5, -my * 5, 0};
  } else if (Input::GetMouseButton(1) && alt) {
    zoomDistance += (-mx + my) * 0.1f;
  } else if (Input::GetMouseButton(2)) {
    loc_x = -mx * panWeight;
    loc_y = -my * panWeight;
  } else {
    loc_x = loc_y = 0;
    f0Dir = Vector3(0);
  }
  constexpr float kDeg = 3.14159265f / 180.0f;
  theta += f0Dir.x * kDeg;
  fai -= f0Dir.y * kDeg;
  // This angle is measured down from straight up, so the added quarter turn makes fai 0 level:
  // theta 0, fai 0 and distance 5 give the offset (0, 0, 5).
  const float p = fai + 3.14159265f / 2;
  upVal = zoomDistance * Vector3(std::sin(theta) * std::sin(p), std::cos(p), std::cos(theta) * std::sin(p));

  // Set before the target check: without a target the object orbits the origin; with one, this
  // offset is read back below and added to the panned target's position.
  transform()->SetPosition(upVal);
  Transform* t = target.Get();
  if (!t) return;
  Camera* cam = Camera::main();
  Transform* view = cam ? cam->transform() : transform();
  t->Translate(view->up() * loc_y + view->right() * loc_x, Space::World);
  transform()->SetPosition(transform()->position() + t->position());
  if (cam) cam->transform()->LookAt(t->position());
}

}  // namespace aq
