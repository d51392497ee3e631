/*
 * Holds what the player is about to act on: either a blueprint to build or a node already on the
 * map. Choosing one clears the other, and the node panel is opened or hidden along with the node
 * selection. Shop feeds the blueprint side, and NodeUI calls back to deselect once its turret
 * action is done.
 */
#include "platform/packages/tower_defence/build_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/packages/tower_defence/node_ui.h"

namespace aq {

SingleInstance<BuildManager> BuildManager::instance_;
// While this is null, HasMoney answers false.
const int* BuildManager::money = nullptr;

AQ_DEFINE_TYPE(TurretBlueprint, void)
void TurretBlueprint::Reflect(TypeBuilder<TurretBlueprint>& t) {
  t.Field("prefab", &TurretBlueprint::prefab)
      .Field("cost", &TurretBlueprint::cost)
      .Field("upgradedPrefab", &TurretBlueprint::upgradedPrefab)
      .Field("upgradeCost", &TurretBlueprint::upgradeCost);
}

AQ_DEFINE_TYPE(BuildManager, Behaviour)
void BuildManager::Reflect(TypeBuilder<BuildManager>& t) {
  t.Field("buildEffect", &BuildManager::buildEffect)
      .Field("sellEffect", &BuildManager::sellEffect)
      .Field("nodeUI", &BuildManager::nodeUI)
      .Field("turretToBuild", &BuildManager::turretToBuild)
      .Field("selectedNode", &BuildManager::selectedNode)
      .Method("DeselectNode", &BuildManager::DeselectNode)
      .Method("SelectTurretToBuild", &BuildManager::SelectTurretToBuild);
}

BuildManager* BuildManager::instance() {
  return instance_.GetOrFind();
}

void BuildManager::Awake() {
  // A second manager waking later does not replace the one already set.
  if (!instance_) instance_.Set(this);
}

void BuildManager::OnDestroy() {
  instance_.Unregister(this);
}

BuildSpot* BuildManager::SelectedNode() const {
  GameObject* go = selectedNode.Get();
  if (!go) return nullptr;
  // BuildSpot is a plain interface, not a component type, so the components are tested one by one.
  for (const auto& c : go->components())
    if (auto* spot = dynamic_cast<BuildSpot*>(c.get())) return spot;
  return nullptr;
}

void BuildManager::SelectNode(BuildSpot* node) {
  if (!node) return;
  // This match needs SpotObject to return the object that carries the spot itself.
  if (SelectedNode() == node) {
    DeselectNode();
    return;
  }
  selectedNode = node->SpotObject();
  // An empty blueprint makes CanBuild false while a node is selected.
  turretToBuild = TurretBlueprint{};
  if (NodeUI* ui = nodeUI.Get()) ui->SetTarget(node);
}

void BuildManager::DeselectNode() {
  selectedNode = nullptr;
  if (NodeUI* ui = nodeUI.Get()) ui->Hide();
}

void BuildManager::SelectTurretToBuild(const TurretBlueprint& turret) {
  turretToBuild = turret;
  DeselectNode();
}

}  // namespace aq
