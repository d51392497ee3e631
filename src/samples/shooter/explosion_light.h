#pragma once
// A light that fades toward the seconds it has left, then removes its object.
#include "platform/anim/light.h"
#include "platform/core/behaviour.h"

namespace aq {

class explosion_light : public Behaviour {
  AQ_COMPONENT(explosion_light)
  float lifeTime = 1;
  void Start() override;
  void Update() override;

 private:
  Ref<Light> explosionLight;
  float dieTime = 0;
};

}  // namespace aq
