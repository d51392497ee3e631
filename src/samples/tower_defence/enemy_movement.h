#pragma once
// Walks its enemy along the waypoint path; the end of the path costs a life.
#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

namespace aq {

class EnemyTurret;

class EnemyMovement : public Behaviour {
  AQ_COMPONENT(EnemyMovement)
  void Start() override;
  void Update() override;

 private:
  void GetNextWaypoint();
  void EndPath();
  Ref<Transform> target;
  int wavepointIndex = 0;
  Ref<EnemyTurret> enemy;
};

}  // namespace aq
