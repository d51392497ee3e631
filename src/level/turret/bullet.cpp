/*
 * Flies a projectile towards the target given through Seek, following it as it moves. Update
 * either steps closer or calls HitTarget, which applies the effects and destroys the bullet.
 */
#include "level/turret/bullet.h"

#include "level/gorilla/player_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/packages/fx/screen_blood.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/scene_system.h"
#include "samples/tower_defence/enemy_turret.h"

namespace aq {

AQ_DEFINE_TYPE(Bullet, Behaviour)
void Bullet::Reflect(TypeBuilder<Bullet>& t) {
  t.Field("target", &Bullet::target)
      .Field("speed", &Bullet::speed)
      .Field("damage", &Bullet::damage)
      .Field("explosionRadius", &Bullet::explosionRadius)
      .Field("impactEffect", &Bullet::impactEffect)
      .Method("Seek", &Bullet::Seek)
      .Method("HitTarget", &Bullet::HitTarget);
}

void Bullet::Seek(Ref<Transform> _target) { target = _target; }

void Bullet::Update() {
  Transform* t = target.Get();
  // A target that is unset or already gone ends the bullet without any impact.
  if (!t) {
    Destroy(gameObject());
    return;
  }
  Vector3 dir = t->position() - transform()->position();
  float step = speed * Time::deltaTime();
  // Testing before moving prevents overshooting and keeps a zero-length direction out of
  // Normalized. At speed 70 and a 0.02 s frame the step is 1.4: from 3 units away the bullet moves
  // to 1.6, from 1.2 it hits.
  if (Math::Magnitude(dir) <= step) {
    HitTarget();
    return;
  }
  transform()->Translate(Math::Normalized(dir) * step, Space::World);
  transform()->LookAt(t->position());
}

void Bullet::HitTarget() {
  if (!impactEffect.IsEmpty())
    if (GameObject* fx = Instantiate(impactEffect, transform()->position(), transform()->rotation())) Destroy(fx, 5);
  GameObject* hit = target ? target->gameObject() : nullptr;
  if (hit) {
    // Only the gorilla carries these; a tower-defence enemy skips them.
    if (PlayerManager* gorilla = hit->GetComponent<PlayerManager>()) {
      // The animator the gorilla refers to comes first; one on the hit object itself is used only
      // when that reference is empty.
      if (Animator* anim = gorilla->animator.Get()) anim->SetTrigger("isHit");
      else if (Animator* own = hit->GetComponent<Animator>()) own->SetTrigger("isHit");
      gorilla->gorillaPower -= 5;
      ScreenBlood::SetIntensity(0.7f);
    }
  }
  // A positive radius replaces the direct hit, so the target then takes damage only if the sphere
  // finds it with the tag "Enemy".
  if (explosionRadius > 0) {
    Explode();
  } else if (hit) {
    Damage(hit);
  }
  Destroy(gameObject());
}

void Bullet::Explode() {
  for (Collider* c : Physics::OverlapSphere(transform()->position(), explosionRadius)) {
    GameObject* go = c ? c->gameObject() : nullptr;
    if (go && go->CompareTag("Enemy")) Damage(go);
  }
}

void Bullet::Damage(GameObject* enemy) const {
  // Objects without an EnemyTurret, the gorilla's included, pass through here unharmed.
  if (EnemyTurret* e = enemy ? enemy->GetComponent<EnemyTurret>() : nullptr) e->TakeDamage(static_cast<float>(damage));
}

}  // namespace aq
