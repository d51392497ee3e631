/*
 * Holds an enemy's health and speed and settles its removal. An enemy leaves through Die, which
 * pays its worth, or through ReachEnd, which takes a life. Both share the isDead flag and lower
 * WaveSpawner::EnemiesAlive, so each enemy is counted out once.
 */
#include "samples/tower_defence/enemy_turret.h"

#include "platform/core/world.h"
#include "platform/scene/scene_system.h"
#include "samples/tower_defence/player_stats.h"
#include "samples/tower_defence/wave_spawner.h"

namespace aq {

AQ_DEFINE_TYPE(EnemyTurret, Behaviour)
void EnemyTurret::Reflect(TypeBuilder<EnemyTurret>& t) {
  t.Field("startSpeed", &EnemyTurret::startSpeed)
      .Field("speed", &EnemyTurret::speed)
      .Field("startHealth", &EnemyTurret::startHealth)
      .Field("health", &EnemyTurret::health)
      .Field("worth", &EnemyTurret::worth)
      .Field("deathEffect", &EnemyTurret::deathEffect)
      .Field("healthBar", &EnemyTurret::healthBar)
      .Field("isDead", &EnemyTurret::isDead)
      .Method("TakeDamage", &EnemyTurret::TakeDamage)
      .Method("Slow", &EnemyTurret::Slow)
      .Method("Die", &EnemyTurret::Die);
}

void EnemyTurret::Start() {
  speed = startSpeed;
  health = startHealth;
}

void EnemyTurret::TakeDamage(float amount) {
  health -= amount;
  // The bar shows the fraction left: 75 of 100 health fills 0.75. A zero startHealth gives an
  // empty bar instead of a division by zero.
  if (Image* bar = healthBar.Get()) bar->fillAmount = startHealth != 0 ? health / startHealth : 0;
  if (health <= 0 && !isDead) Die();
}

// Computed from startSpeed, not from speed, so repeated slows don't stack: two calls with 0.5 at
// startSpeed 10 leave 5, not 2.5.
void EnemyTurret::Slow(float pct) { speed = startSpeed * (1 - pct); }

void EnemyTurret::Die() {
  if (isDead) return;
  isDead = true;
  PlayerStats::Money = Math::SaturatingAdd(PlayerStats::Money, worth);
  if (!deathEffect.IsEmpty())
    if (GameObject* fx = Instantiate(deathEffect, transform()->position(), Math::Identity())) Destroy(fx, 5);
  WaveSpawner::EnemiesAlive -= 1;
  Destroy(gameObject());
}

bool EnemyTurret::ReachEnd() {
  // Killed and at the end on the same step: removed once, by whichever came first.
  if (isDead) return false;
  isDead = true;
  PlayerStats::Lives -= 1;
  WaveSpawner::EnemiesAlive -= 1;
  Destroy(gameObject());
  return true;
}

}  // namespace aq
