#pragma once
// A build node of the tower-defence template: builds, upgrades and sells the turret that
// stands on it, and shows whether the chosen blueprint is affordable while pointed at.
#include "platform/core/behaviour.h"
#include "platform/graphics/renderers.h"
#include "platform/packages/tower_defence/build_spot.h"

namespace aq {

class BuildManager;

class Node : public Behaviour, public BuildSpot {
  AQ_COMPONENT(Node)
  Color hoverColor{0.6f, 0.9f, 0.6f, 1};
  Color notEnoughMoneyColor{0.9f, 0.3f, 0.3f, 1};
  Vector3 positionOffset{0, 0.5f, 0};
  Ref<GameObject> turret;
  TurretBlueprint turretBlueprint;
  bool isUpgraded = false;

  void Start() override;
  // Pointer events on the node's collider.
  void OnMouseDown() override;
  void OnMouseEnter() override;
  void OnMouseExit() override;

  [[nodiscard]] Vector3 GetBuildPosition() const override;
  void BuildTurret(const TurretBlueprint& blueprint);
  void UpgradeTurret() override;
  void SellTurret() override;

  [[nodiscard]] const TurretBlueprint& CurrentBlueprint() const override { return turretBlueprint; }
  [[nodiscard]] bool IsUpgraded() const override { return isUpgraded; }
  [[nodiscard]] GameObject* SpotObject() const override { return gameObject(); }

 private:
  [[nodiscard]] bool PointerOverUI() const;
  void SpawnEffect(const TemplateRef& effect) const;
  Ref<MeshRenderer> rend;
  Color startColor{1, 1, 1, 1};
  Ref<BuildManager> buildManager;
};

}  // namespace aq
