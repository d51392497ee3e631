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

/// A minimal driven player: forward under "Vertical", turning under "Horizontal".
class Player : public Behaviour {
  AQ_COMPONENT(Player)
  float moveSpeed = 20;
  float rotationSpeed = 30;
  void Update() override;
};

/// The demonstration scenes' launcher buttons: loads a scene by name at once.
class LoadExamples : public Behaviour {
  AQ_COMPONENT(LoadExamples)
  void LoadExample(const std::string& level);
};

}  // namespace aq
