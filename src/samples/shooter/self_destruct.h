#pragma once
// Removes its object lifeTime seconds after its start.
#include "platform/core/behaviour.h"

namespace aq {

class SelfDestruct : public Behaviour {
  AQ_COMPONENT(SelfDestruct)
  float lifeTime = 1;
  void Start() override;
  void Update() override;

 private:
  float dieTime = 0;
};

}  // namespace aq
