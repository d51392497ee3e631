#include "samples/shooter/explode.h"

#include "platform/anim/light.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/packages/shooter_kit/bullet_impacts.h"
#include "platform/scene/scene_system.h"

namespace aq {

AQ_DEFINE_TYPE(explode, Behaviour)
void explode::Reflect(TypeBuilder<explode>& t) {
  t.Field("explosionEffect", &explode::explosionEffect)
      .Field("explosionEffectLocation", &explode::explosionEffectLocation)
      .Field("health", &explode::health)
      .Field("bExploded", &explode::bExploded)
      .Method("TakeDamage", &explode::TakeDamage);
}

void explode::Awake() {
  bExploded = false;
  gameController = BarrelGameController::Find();
}

void explode::TakeDamage(float flDamage) { health -= flDamage; }

void explode::Update() {
  if (health > 0 || bExploded) return;
  bExploded = true;
  Transform* at = explosionEffectLocation ? explosionEffectLocation.Get() : transform();
  Instantiate(explosionEffect, at->position(), Math::LookRotation(Vec3::up, Vec3::forward));
  Destroy(gameObject());
  if (BarrelGameController* gc = gameController ? gameController.Get() : BarrelGameController::Find())
    gc->BarrelDestroyed();
}

AQ_DEFINE_TYPE(explosion_light, Behaviour)
void explosion_light::Reflect(TypeBuilder<explosion_light>& t) {
  t.Field("explosionLight", &explosion_light::explosionLight)
      .Field("dieTime", &explosion_light::dieTime)
      .Field("lifeTime", &explosion_light::lifeTime);
}

void explosion_light::Start() {
  explosionLight = GetComponent<Light>();
  dieTime = static_cast<float>(Time::time()) + lifeTime;
}

void explosion_light::Update() {
  const float now = static_cast<float>(Time::time());
  if (Light* light = explosionLight.Get())
    light->SetIntensity(light->intensity + ((dieTime - now) - light->intensity) * Math::Clamp01(Time::deltaTime() * 10));
  if (dieTime <= now) Destroy(gameObject());
}

AQ_DEFINE_TYPE(SelfDestruct, Behaviour)
void SelfDestruct::Reflect(TypeBuilder<SelfDestruct>& t) {
  t.Field("lifeTime", &SelfDestruct::lifeTime).Field("dieTime", &SelfDestruct::dieTime);
}

void SelfDestruct::Start() { dieTime = static_cast<float>(Time::time()) + lifeTime; }

void SelfDestruct::Update() {
  if (static_cast<float>(Time::time()) >= dieTime) Destroy(gameObject());
}

}  // namespace aq
