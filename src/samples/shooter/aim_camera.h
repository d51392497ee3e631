#pragma once
// An orbiting inspection camera: the left mouse button orbits its target, the right one
// with left alt zooms, the middle one pans the target.
#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

namespace aq {

class AimCamera : public Behaviour {
  AQ_COMPONENT(AimCamera)
  Ref<Transform> target;
  void Update() override;

 private:
  Vector3 f0Dir{0};
  Vector3 upVal{0};
  float zoomDistance = 5;
  float theta = 0;
  float fai = 0;
  float loc_x = 0;
  float loc_y = 0;
  float panWeight = 0.5f;
};

}  // namespace aq
