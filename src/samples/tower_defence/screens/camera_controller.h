#pragma once
// The tower-defence overhead camera: pans with WASD and the screen edges, zooms with the
// wheel between two heights, and stops once the level is over.
#include "platform/core/behaviour.h"

namespace aq {

class CameraController : public Behaviour {
  AQ_COMPONENT(CameraController)
  float panSpeed = 30;
  float panBorderThickness = 10;
  float scrollSpeed = 5;
  float minY = 10;
  float maxY = 80;
  void Update() override;

 private:
  bool pointerSeen_ = false;
};

}  // namespace aq
