#pragma once
// What the build manager and the node panel need of a build node, whoever implements it.
#include "platform/core/math.h"
#include "platform/packages/tower_defence/turret_blueprint.h"

namespace aq {

class GameObject;

class BuildSpot {
 public:
  virtual ~BuildSpot() = default;
  [[nodiscard]] virtual Vector3 GetBuildPosition() const = 0;
  /// Blueprint of the turret standing on the spot (empty when none).
  [[nodiscard]] virtual const TurretBlueprint& CurrentBlueprint() const = 0;
  [[nodiscard]] virtual bool IsUpgraded() const = 0;
  [[nodiscard]] virtual GameObject* SpotObject() const = 0;
  virtual void UpgradeTurret() = 0;
  virtual void SellTurret() = 0;
};

}  // namespace aq
