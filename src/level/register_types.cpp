#include "level/register_types.h"

#include "level/enemies/enemy_advanced.h"
#include "level/enemies/enemy_bullet.h"
#include "level/flow/in_game_ui_manager.h"
#include "level/flow/task_manager.h"
#include "level/gorilla/player_manager.h"
#include "level/turret/bullet.h"
#include "level/turret/turret.h"
#include "platform/core/reflection.h"

namespace aq {

void RegisterLevelTypes() {
  RegisterType<InGameUIManager>();
  RegisterType<TaskManager>();
  RegisterType<PlayerManager>();
  RegisterType<Turret>();
  RegisterType<Bullet>();
  RegisterType<EnemyAdvanced>();
  RegisterType<EnemyBullet>();
}

}  // namespace aq
