#pragma once
// A turret that can be built: its template, price, upgraded template and upgrade price.
#include "platform/core/reflection.h"

namespace aq {

struct TurretBlueprint {
  AQ_TYPE(TurretBlueprint)
  TemplateRef prefab;
  int cost = 0;
  TemplateRef upgradedPrefab;
  int upgradeCost = 0;

  /// Half the build price, rounded toward zero (the upgrade price does not count).
  [[nodiscard]] int GetSellAmount() const { return cost / 2; }
  [[nodiscard]] bool IsEmpty() const { return prefab.IsEmpty(); }
};

}  // namespace aq
