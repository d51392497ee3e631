#include "level/register_types.h"

#include "level/camera/smoooth_camera.h"
#include "level/camera/special_attack_camera.h"
#include "level/flow/in_game_ui_manager.h"
#include "level/flow/pause_key.h"
#include "level/flow/task_manager.h"
#include "level/gorilla/gorilla_joystick.h"
#include "level/gorilla/player_manager.h"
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
}

}  // namespace aq
