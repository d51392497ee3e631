/*
 * Fills the node panel from a build spot, places it on the screen over that spot and forwards its
 * buttons to the turret. BuildManager::SelectNode starts it through SetTarget; Upgrade and Sell
 * act on the remembered target, then have the manager clear the selection, which in turn hides the
 * panel.
 */
#include "platform/packages/tower_defence/node_ui.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/graphics/camera.h"
#include "platform/packages/tower_defence/build_manager.h"

namespace aq {

AQ_DEFINE_TYPE(NodeUI, Behaviour)
void NodeUI::Reflect(TypeBuilder<NodeUI>& t) {
  t.Field("ui", &NodeUI::ui)
      .Field("upgradeCost", &NodeUI::upgradeCost)
      .Field("upgradeButton", &NodeUI::upgradeButton)
      .Field("sellAmount", &NodeUI::sellAmount)
      .Field("target", &NodeUI::target)
      .Method("Hide", &NodeUI::Hide)
      .Method("Upgrade", &NodeUI::Upgrade)
      .Method("Sell", &NodeUI::Sell);
}

BuildSpot* NodeUI::Target() const {
  GameObject* go = target.Get();
  if (!go) return nullptr;
  for (const auto& c : go->components())
    if (auto* spot = dynamic_cast<BuildSpot*>(c.get())) return spot;
  return nullptr;
}

void NodeUI::SetTarget(BuildSpot* node) {
  if (!node) return;
  // The object is kept rather than the BuildSpot pointer; Target looks the spot up again at each
  // use.
  target = node->SpotObject();
  const TurretBlueprint& bp = node->CurrentBlueprint();
  if (Text* t = upgradeCost.Get()) t->text = node->IsUpgraded() ? "DONE" : "$" + std::to_string(bp.upgradeCost);
  if (Button* b = upgradeButton.Get()) b->interactable = !node->IsUpgraded();
  // A turret that cost 75 shows $37.
  if (Text* t = sellAmount.Get()) t->text = "$" + std::to_string(bp.GetSellAmount());
  if (GameObject* panel = ui.Get()) {
    // The panel sits over the node on the screen.
    if (Camera* cam = Camera::main())
      if (auto* rt = panel->GetComponent<RectTransform>()) {
        Vector3 p = cam->WorldToViewportPoint(node->GetBuildPosition());
        // Equal anchors pin the panel to one point of its parent, and the clamp keeps that point
        // on the parent's edge when the node is out of view.
        rt->anchorMin = rt->anchorMax = {Math::Clamp01(p.x), Math::Clamp01(p.y)};
        rt->anchoredPosition = {0, 0};
      }
    panel->SetActive(true);
  }
}

void NodeUI::Hide() {
  if (GameObject* panel = ui.Get()) panel->SetActive(false);
}

void NodeUI::Upgrade() {
  if (BuildSpot* node = Target()) node->UpgradeTurret();
  // Deselecting lets the next click on the node select it again, which refills the panel with the
  // new state.
  if (BuildManager* bm = BuildManager::instance()) bm->DeselectNode();
}

void NodeUI::Sell() {
  if (BuildSpot* node = Target()) node->SellTurret();
  if (BuildManager* bm = BuildManager::instance()) bm->DeselectNode();
}

}  // namespace aq
