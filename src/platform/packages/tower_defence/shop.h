#pragma once
// The tower-defence shop: three blueprints and the buttons that choose one to build.
#include "platform/core/behaviour.h"
#include "platform/packages/tower_defence/turret_blueprint.h"

namespace aq {

class Shop : public Behaviour {
  AQ_COMPONENT(Shop)
  TurretBlueprint standardTurret;
  TurretBlueprint missileLauncher;
  TurretBlueprint laserBeamer;

  void SelectStandardTurret();
  void SelectMissileLauncher();
  void SelectLaserBeamer();
};

}  // namespace aq
