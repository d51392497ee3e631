#pragma once
// The gun range's barrel: takes damage and, once its health is gone, explodes once and
// tells the barrel demo's game controller.
#include "platform/core/behaviour.h"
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

}  // namespace aq
