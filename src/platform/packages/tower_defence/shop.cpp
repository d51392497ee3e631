/*
 * Turns a shop button press into the build manager's chosen blueprint. The three Select methods
 * differ only in the blueprint and log name they give to Choose.
 */
#include "platform/packages/tower_defence/shop.h"

#include "platform/core/log.h"
#include "platform/packages/tower_defence/build_manager.h"

namespace aq {

AQ_DEFINE_TYPE(Shop, Behaviour)
void Shop::Reflect(TypeBuilder<Shop>& t) {
  t.Field("standardTurret", &Shop::standardTurret)
      .Field("missileLauncher", &Shop::missileLauncher)
      .Field("laserBeamer", &Shop::laserBeamer)
      .Method("SelectStandardTurret", &Shop::SelectStandardTurret)
      .Method("SelectMissileLauncher", &Shop::SelectMissileLauncher)
      .Method("SelectLaserBeamer", &Shop::SelectLaserBeamer);
}

namespace {
// Without a build manager the choice is only logged. With one, any selected node is deselected,
// and a blueprint whose prefab is empty leaves CanBuild false.
void Choose(const TurretBlueprint& bp, const char* what) {
  Log(std::string(what) + " Selected");
  if (BuildManager* bm = BuildManager::instance()) bm->SelectTurretToBuild(bp);
}
}  // namespace

void Shop::SelectStandardTurret() { Choose(standardTurret, "Standard Turret"); }
void Shop::SelectMissileLauncher() { Choose(missileLauncher, "Missile Launcher"); }
void Shop::SelectLaserBeamer() { Choose(laserBeamer, "Laser Beamer"); }

}  // namespace aq
