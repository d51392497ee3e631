/*
 * Casts a ray from the projectile along its flight direction on every update and treats the first
 * collider within 1000 units as its hit. Start keeps the spawn position and the body before the
 * first cast, since shootRay measures damage distance from one and takes direction from the other.
 * A hit applies damage, queues the projectile for destruction and picks an effect by the tag of
 * the object struck.
 */
#include "level/enemies/enemy_bullet.h"

#include "level/gorilla/player_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/packages/fx/screen_blood.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/scene_system.h"
#include "samples/shooter/damage_manager.h"

namespace aq {

AQ_DEFINE_TYPE(EnemyBullet, Behaviour)
void EnemyBullet::Reflect(TypeBuilder<EnemyBullet>& t) {
  t.Field("Raysize", &EnemyBullet::Raysize)
      .Field("rigidBody", &EnemyBullet::rigidBody)
      .Field("positionTmp", &EnemyBullet::positionTmp)
      .Field("GroundHitFX", &EnemyBullet::GroundHitFX)
      .Field("BodyHitFX", &EnemyBullet::BodyHitFX)
      .Method("shootRay", &EnemyBullet::shootRay);
}

void EnemyBullet::Start() {
  positionTmp = transform()->position();
  rigidBody = GetComponent<Rigidbody>();
  shootRay();
}

void EnemyBullet::Update() { shootRay(); }

namespace {
// An unset effect is skipped; a spawned copy is turned to face away from the struck surface and
// removed after 2 seconds.
void SpawnFacing(const TemplateRef& fx, const Vector3& at, const Vector3& normal) {
  if (fx.IsEmpty()) return;
  if (GameObject* copy = Instantiate(fx, at, Math::Identity())) {
    copy->transform()->SetForward(normal);
    Destroy(copy, 2);
  }
}
}  // namespace

void EnemyBullet::shootRay() {
  // One hit per projectile: it is gone at the end of the frame of its first hit.
  if (hit_) return;
  Vector3 dir = transform()->forward();
  Vector3 velocity{0};
  // With a body, its velocity replaces the transform's forward. A speed of 1e-5 or less gives a
  // zero direction, so no ray is cast and a later frame tries again.
  if (Rigidbody* body = rigidBody.Get()) {
    velocity = body->velocity();
    dir = Math::Magnitude(velocity) <= 1e-5f ? Vector3(0) : Math::Normalized(velocity);
  }
  if (dir == Vector3(0)) return;
  RaycastHit hit;
  if (!Physics::Raycast(transform()->position(), dir, hit, 1000) || !hit.collider) return;
  GameObject* other = hit.collider->gameObject();
  if (DamageManager* dm = other->GetComponent<DamageManager>())
    dm->ApplyDamage(10, velocity, nullptr, Math::Distance(positionTmp, hit.point));
  hit_ = true;
  Destroy(gameObject());
  if (other->CompareTag("Player")) {
    // The gorilla loses power only when the body-hit effect is set, as the layouts expect.
    if (!BodyHitFX.IsEmpty()) {
      SpawnFacing(BodyHitFX, hit.point, hit.normal);
      if (PlayerManager* gorilla = other->GetComponent<PlayerManager>()) gorilla->gorillaPower -= 0.3f;
      ScreenBlood::SetIntensity(0.45f);
    }
  } else {
    SpawnFacing(GroundHitFX, hit.point, hit.normal);
  }
}

}  // namespace aq
