#pragma once
// The gun range's barrel: takes damage and, once its health is gone, explodes once and
// tells the barrel demo's game controller.
#include "platform/core/behaviour.h"
#include "platform/anim/light.h"
#include "platform/core/transform.h"

namespace aq {

class BarrelGameController;

class explode : public Behaviour {
  AQ_COMPONENT(explode)
  TemplateRef explosionEffect;
  Ref<Transform> explosionEffectLocation;
  float health = 100;

  void Awake() override;
  void Update() override;
  void TakeDamage(float flDamage);

 private:
  bool bExploded = false;
  Ref<BarrelGameController> gameController;
};

/// A light that fades toward the seconds it has left, then removes its object.
class explosion_light : public Behaviour {
  AQ_COMPONENT(explosion_light)
  float lifeTime = 1;
  void Start() override;
  void Update() override;

 private:
  Ref<Light> explosionLight;
  float dieTime = 0;
};

/// Removes its object lifeTime seconds after its start.
class SelfDestruct : public Behaviour {
  AQ_COMPONENT(SelfDestruct)
  float lifeTime = 1;
  void Start() override;
  void Update() override;

 private:
  float dieTime = 0;
};

}  // namespace aq
