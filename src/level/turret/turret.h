#pragma once
// A turret: picks the nearest object with its target tag within range every 0.5 s, turns
// its turning part toward it and fires projectiles at a fixed rate, or, in laser mode,
// burns and slows a tower-defence enemy with a beam. In a gorilla level it fires only
// while the gorilla has power.
#include <string>

#include "platform/anim/light.h"
#include "platform/anim/line_renderer.h"
#include "platform/anim/particle_system.h"
#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

namespace aq {

class EnemyTurret;

class Turret : public Behaviour {
  AQ_COMPONENT(Turret)
  float range = 15;
  TemplateRef bulletPrefab;
  /// Shots per second.
  float fireRate = 1;
  bool useLaser = false;
  /// Laser damage per second.
  int damageOverTime = 30;
  float slowAmount = 0.5f;
  Ref<LineRenderer> lineRenderer;
  Ref<ParticleSystem> impactEffect;
  Ref<Light> impactLight;
  std::string enemyTag = "Enemy";
  Ref<Transform> partToRotate;
  float turnSpeed = 10;
  Ref<Transform> firePoint;

  void Start() override;
  void Update() override;
  void UpdateTarget();

  [[nodiscard]] Transform* CurrentTarget() const { return target.Get(); }

 private:
  void LockOnTarget();
  void Laser();
  void LaserOff();
  void Shoot();
  /// A gorilla level stops firing once the gorilla has no power; a scene without a
  /// gorilla (the tower-defence template) fires whenever it has a target.
  [[nodiscard]] bool MayFire() const;

  Ref<Transform> target;
  Ref<EnemyTurret> targetEnemy;
  float fireCountdown = 0;
};

}  // namespace aq
