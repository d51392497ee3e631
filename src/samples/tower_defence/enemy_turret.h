#pragma once
// An enemy of the tower-defence template: health, speed, its bounty and its death.
#include "platform/core/behaviour.h"
#include "platform/ui/ui_components.h"

namespace aq {

class EnemyTurret : public Behaviour {
  AQ_COMPONENT(EnemyTurret)
  float startSpeed = 10;
  /// Speed of this frame's move; the move resets it to startSpeed.
  float speed = 0;
  float startHealth = 100;
  int worth = 50;
  TemplateRef deathEffect;
  Ref<Image> healthBar;

  void Start() override;
  void TakeDamage(float amount);
  /// Slows this frame's move to startSpeed * (1 - pct).
  void Slow(float pct);
  /// Leaves the level at the end of the path: costs a life, pays nothing. Returns false
  /// when the enemy was already removed (killed on the same step).
  bool ReachEnd();
  [[nodiscard]] bool IsDead() const { return isDead; }
  [[nodiscard]] float Health() const { return health; }

 private:
  void Die();
  float health = 0;
  bool isDead = false;
};

}  // namespace aq
