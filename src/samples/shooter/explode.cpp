/*
 * Separates damage from its effect: TakeDamage only lowers health, and the next Update that finds
 * it at zero or below spawns the effect, destroys the object and notifies the game controller.
 */
#include "samples/shooter/explode.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/packages/shooter_kit/barrel_game_controller.h"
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
  // Set before anything is spawned, so a further Update cannot explode the barrel again. From
  // health 100, hits of 10 trigger this after the tenth.
  bExploded = true;
  Transform* at = explosionEffectLocation ? explosionEffectLocation.Get() : transform();
  Instantiate(explosionEffect, at->position(), Math::LookRotation(Vec3::up, Vec3::forward));
  Destroy(gameObject());
  // Looked up again when Awake found no controller or the reference has since emptied.
  if (BarrelGameController* gc = gameController ? gameController.Get() : BarrelGameController::Find())
    gc->BarrelDestroyed();
}

}  // namespace aq
