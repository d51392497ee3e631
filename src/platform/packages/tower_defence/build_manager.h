#pragma once
// The tower-defence kit's build selection: the blueprint chosen in the shop, the selected
// node with its panel, and the build and sell effects. One per scene.
#include "platform/core/behaviour.h"
#include "platform/core/single_instance.h"
#include "platform/packages/tower_defence/build_spot.h"
#include "platform/packages/tower_defence/turret_blueprint.h"

namespace aq {

class NodeUI;

class BuildManager : public Behaviour {
  AQ_COMPONENT(BuildManager)
  /// The scene's build manager (the first live one), or nullptr.
  [[nodiscard]] static BuildManager* instance();
  /// The money the blueprints are paid from (the level's stats point it at their count).
  static const int* money;

  TemplateRef buildEffect;
  TemplateRef sellEffect;
  Ref<NodeUI> nodeUI;

  void Awake() override;
  void OnDestroy() override;

  /// A blueprint is chosen.
  [[nodiscard]] bool CanBuild() const { return !turretToBuild.IsEmpty(); }
  /// The money covers the chosen blueprint.
  [[nodiscard]] bool HasMoney() const { return money && *money >= turretToBuild.cost; }
  /// Selects a node (deselects it when it was selected) and opens the node panel for it;
  /// the chosen blueprint is cleared.
  void SelectNode(BuildSpot* node);
  void DeselectNode();
  /// Chooses a blueprint to build; the selected node is deselected.
  void SelectTurretToBuild(const TurretBlueprint& turret);
  [[nodiscard]] const TurretBlueprint& GetTurretToBuild() const { return turretToBuild; }
  [[nodiscard]] BuildSpot* SelectedNode() const;

 private:
  static SingleInstance<BuildManager> instance_;
  TurretBlueprint turretToBuild;
  Ref<GameObject> selectedNode;
};

}  // namespace aq
