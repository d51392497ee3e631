#include "samples/register_types.h"

#include "platform/core/reflection.h"
#include "samples/shooter/damage_manager.h"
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
  RegisterType<PlayerStats>();
  RegisterType<EnemyTurret>();
  RegisterType<EnemyMovement>();
  RegisterType<WaveSpawner>();
  RegisterType<GameManager>();
}

}  // namespace aq
