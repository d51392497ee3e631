/*
 * Registers the kit's five component types with the reflection system in a single call. A
 * component added to the kit needs its own RegisterType line here.
 */
#include "platform/packages/shooter_kit/register_shooter_kit_types.h"

#include "platform/packages/shooter_kit/action_camera.h"
#include "platform/packages/shooter_kit/barrel_game_controller.h"
#include "platform/packages/shooter_kit/bullet_impacts.h"
#include "platform/packages/shooter_kit/hit_zone.h"
#include "platform/packages/shooter_kit/score_manager.h"

namespace aq {

void RegisterShooterKitTypes() {
  RegisterType<ScoreManager>();
  RegisterType<ActionCamera>();
  RegisterType<BulletImpacts>();
  RegisterType<BarrelGameController>();
  RegisterType<HitZone>();
}

}  // namespace aq
