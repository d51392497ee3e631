/*
 * Enters the level's component types in the type registry, with RegisterLevelTypes as the single
 * place that lists them. Each call names one component class whose header is included above, so
 * adding a component here takes both an include and a call. The function keeps no state of its own
 * and returns nothing.
 */
#include "level/register_types.h"

#include "level/camera/smoooth_camera.h"
#include "level/camera/special_attack_camera.h"
#include "level/enemies/enemy_advanced.h"
#include "level/enemies/enemy_bullet.h"
#include "level/flow/in_game_ui_manager.h"
#include "level/flow/pause_key.h"
#include "level/flow/task_manager.h"
#include "level/gorilla/gorilla_joystick.h"
#include "level/gorilla/player_manager.h"
#include "level/inhabitants/enemy.h"
#include "level/inhabitants/roam_anim1.h"
#include "level/smash/attack_collider.h"
#include "level/smash/building_detection.h"
#include "level/smash/car_to_player_collision_detection.h"
#include "level/smash/check_collision_effect.h"
#include "level/smash/map_marker.h"
#include "level/radar/ui_radar_v3.h"
#include "level/turret/bullet.h"
#include "level/turret/turret.h"
#include "platform/core/reflection.h"

namespace aq {

void RegisterLevelTypes() {
  RegisterType<InGameUIManager>();
  RegisterType<TaskManager>();
  RegisterType<PlayerManager>();
  RegisterType<GorillaJoystick>();
  RegisterType<SmooothCamera>();
  RegisterType<SpecialAttackCamera>();
  RegisterType<PauseKey>();
  RegisterType<RoamAnim1>();
  RegisterType<Enemy>();
  RegisterType<attackCollider>();
  RegisterType<BuildingDetection>();
  RegisterType<CarToPlayerCollisionDetection>();
  RegisterType<CheckCollisionEffect>();
  RegisterType<MapMarker>();
  // The rotation mode's names go in first, so they are already in the reflection tables when the
  // radar type that has a field of that enum is registered.
  UIRadarV3::RegisterEnums();
  RegisterType<UIRadarV3>();
  RegisterType<Turret>();
  RegisterType<Bullet>();
  RegisterType<EnemyAdvanced>();
  RegisterType<EnemyBullet>();
}

}  // namespace aq
