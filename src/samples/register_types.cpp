#include "samples/register_types.h"

#include "platform/core/reflection.h"
#include "samples/shooter/aim_camera.h"
#include "samples/shooter/damage_manager.h"
#include "samples/shooter/explode.h"
#include "samples/shooter/gun_controller.h"
#include "samples/shooter/pointer_shooter.h"
#include "samples/shooter/globals.h"
#include "samples/tower_defence/enemy_movement.h"
#include "samples/tower_defence/enemy_turret.h"
#include "samples/tower_defence/game_manager.h"
#include "samples/tower_defence/player_stats.h"
#include "samples/tower_defence/wave_spawner.h"

namespace aq {

void RegisterSamplesTypes() {
  Globals::RegisterEnums();
  RegisterType<DamageManager>();
  RegisterType<controller>();
  RegisterType<explode>();
  RegisterType<explosion_light>();
  RegisterType<SelfDestruct>();
  RegisterType<AimCamera>();
  RegisterType<Player>();
  RegisterType<LoadExamples>();
  RegisterType<PointerShooter>();
  RegisterType<PlayerStats>();
  RegisterType<EnemyTurret>();
  RegisterType<EnemyMovement>();
  RegisterType<WaveSpawner>();
  RegisterType<GameManager>();
}

}  // namespace aq
