#pragma once
// A turret's projectile: flies straight at its target and, on arrival, costs the gorilla
// power and flashes the blood overlay, or damages tower-defence enemies.
#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

namespace aq {

class Bullet : public Behaviour {
  AQ_COMPONENT(Bullet)
  /// Units per second.
  float speed = 70;
  int damage = 50;
  float explosionRadius = 0;
  TemplateRef impactEffect;

  void Seek(Ref<Transform> _target);
  void Update() override;

 private:
  void HitTarget();
  void Explode();
  void Damage(GameObject* enemy) const;
  Ref<Transform> target;
};

}  // namespace aq
