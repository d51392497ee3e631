/*
 * Makes one flat run of registration calls: the matID enum first, then the shooter behaviours,
 * then the tower-defence ones. It keeps no state and has no branches, so a new sample type needs
 * its include above and one more call in the list.
 */
#include "samples/register_types.h"

#include "platform/core/reflection.h"
#include "samples/shooter/aim_camera.h"
#include "samples/shooter/damage_manager.h"
#include "samples/shooter/explode.h"
#include "samples/shooter/explosion_light.h"
#include "samples/shooter/load_examples.h"
#include "samples/shooter/player.h"
#include "samples/shooter/self_destruct.h"
#include "samples/shooter/gun_controller.h"
#include "samples/shooter/pointer_shooter.h"
#include "samples/shooter/globals.h"
#include "samples/tower_defence/enemy_movement.h"
#include "samples/tower_defence/enemy_turret.h"
#include "samples/tower_defence/game_manager.h"
#include "samples/tower_defence/node.h"
#include "samples/tower_defence/player_stats.h"
#include "samples/tower_defence/wave_spawner.h"
#include "samples/tower_defence/screens/camera_controller.h"
#include "samples/tower_defence/screens/complete_level.h"
#include "samples/tower_defence/screens/game_over.h"
#include "samples/tower_defence/screens/level_selector.h"
#include "samples/tower_defence/screens/lives_ui.h"
#include "samples/tower_defence/screens/main_menu.h"
#include "samples/tower_defence/screens/money_ui.h"
#include "samples/tower_defence/screens/pause_menu.h"
#include "samples/tower_defence/screens/rounds_survived.h"

namespace aq {

void RegisterSamplesTypes() {
  // Enters the names and values of matID, the enum GetMaterialID returns. A new enumerator must be
  // added to the list in that function too.
  Globals::RegisterEnums();
  // The shooter types up to PointerShooter name their fields and methods in a Reflect function in
  // their own .cpp, so a new member has to be listed there as well.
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
  RegisterType<Node>();
  RegisterType<LivesUI>();
  RegisterType<MoneyUI>();
  RegisterType<RoundsSurvived>();
  RegisterType<CompleteLevel>();
  RegisterType<GameOver>();
  RegisterType<PauseMenu>();
  RegisterType<MainMenu>();
  RegisterType<LevelSelector>();
  RegisterType<CameraController>();
}

}  // namespace aq
