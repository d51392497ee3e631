#pragma once
// A soldier's projectile: a hit test along its flight line every frame; it costs the
// gorilla 0.3 power (when its body-hit effect is set) and damages shooter characters.
#include "platform/core/behaviour.h"
#include "platform/physics/colliders.h"

namespace aq {

class EnemyBullet : public Behaviour {
  AQ_COMPONENT(EnemyBullet)
  float Raysize = 3;
  TemplateRef GroundHitFX;
  TemplateRef BodyHitFX;

  void Start() override;
  void Update() override;

 private:
  void shootRay();
  Ref<Rigidbody> rigidBody;
  Vector3 positionTmp{0};
  bool hit_ = false;
};

}  // namespace aq
