/*
 * Moves an enemy from waypoint to waypoint in world space. Start finds the EnemyTurret and the
 * first waypoint; Update then steps towards the target, and GetNextWaypoint either advances the
 * index or ends the walk through EnemyTurret::ReachEnd.
 */
#include "samples/tower_defence/enemy_movement.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/packages/tower_defence/waypoints.h"
#include "samples/tower_defence/enemy_turret.h"

namespace aq {

AQ_DEFINE_TYPE(EnemyMovement, Behaviour)
void EnemyMovement::Reflect(TypeBuilder<EnemyMovement>& t) {
  t.Field("target", &EnemyMovement::target)
      .Field("wavepointIndex", &EnemyMovement::wavepointIndex)
      .Field("enemy", &EnemyMovement::enemy)
      .Method("GetNextWaypoint", &EnemyMovement::GetNextWaypoint)
      .Method("EndPath", &EnemyMovement::EndPath);
}

void EnemyMovement::Start() {
  enemy = GetComponent<EnemyTurret>();
  target = Waypoints::At(0);
}

void EnemyMovement::Update() {
  EnemyTurret* e = enemy.Get();
  Transform* t = target.Get();
  if (!e || !t || e->IsDead()) return;
  Vector3 delta = t->position() - transform()->position();
  // On top of the waypoint there is no direction to normalize, so the step becomes zero.
  Vector3 dir = Math::Magnitude(delta) < 1e-5f ? Vector3(0) : Math::Normalized(delta);
  transform()->Translate(dir * e->speed * Time::deltaTime(), Space::World);
  if (Math::Distance(transform()->position(), t->position()) <= 0.4f) GetNextWaypoint();
  // Reset after the move, so a slow lasts one move: startSpeed 10 with Slow(0.5) moves at 5, then
  // returns to 10.
  e->speed = e->startSpeed;
}

void EnemyMovement::GetNextWaypoint() {
  if (wavepointIndex >= Waypoints::Count() - 1) {
    EndPath();
    return;
  }
  wavepointIndex += 1;
  target = Waypoints::At(wavepointIndex);
}

void EnemyMovement::EndPath() {
  if (EnemyTurret* e = enemy.Get()) e->ReachEnd();
}

}  // namespace aq
