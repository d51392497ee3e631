/*
 * Handles pointer input on a build spot and the purchases made there. A click on an occupied node
 * selects it in the BuildManager, while a click on an empty one builds the chosen blueprint.
 * Building, upgrading and selling all go through PlayerStats::Money and replace or clear the
 * turret reference, which decides what the next click does.
 */
#include "samples/tower_defence/node.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/packages/tower_defence/build_manager.h"
#include "platform/scene/scene_system.h"
#include "platform/ui/pointer_router.h"
#include "samples/tower_defence/player_stats.h"

namespace aq {

AQ_DEFINE_TYPE(Node, Behaviour)
void Node::Reflect(TypeBuilder<Node>& t) {
  t.Field("hoverColor", &Node::hoverColor)
      .Field("notEnoughMoneyColor", &Node::notEnoughMoneyColor)
      .Field("positionOffset", &Node::positionOffset)
      .Field("turret", &Node::turret)
      .Field("turretBlueprint", &Node::turretBlueprint)
      .Field("isUpgraded", &Node::isUpgraded)
      .Field("rend", &Node::rend)
      .Field("startColor", &Node::startColor)
      .Method("OnMouseDown", &Node::OnMouseDown)
      .Method("OnMouseEnter", &Node::OnMouseEnter)
      .Method("OnMouseExit", &Node::OnMouseExit)
      .Method("BuildTurret", &Node::BuildTurret)
      .Method("UpgradeTurret", &Node::UpgradeTurret)
      .Method("SellTurret", &Node::SellTurret);
}

void Node::Start() {
  rend = GetComponent<MeshRenderer>();
  // Saved before any hover tint, so that OnMouseExit can restore it.
  if (MeshRenderer* r = rend.Get()) startColor = r->color;
  buildManager = BuildManager::instance();
}

// Keeps a press or hover on the UI from also acting on the node behind it. Without a current world
// it reports false.
bool Node::PointerOverUI() const {
  World* w = World::CurrentOrNull();
  return w && PointerRouter::IsPointerOverUI(*w, Input::mousePosition(), Screen::size());
}

Vector3 Node::GetBuildPosition() const { return transform()->position() + positionOffset; }

void Node::OnMouseDown() {
  if (PointerOverUI()) return;
  // Falls back to the current instance when Start stored no manager.
  BuildManager* bm = buildManager ? buildManager.Get() : BuildManager::instance();
  if (turret) {
    if (bm) bm->SelectNode(this);
    return;
  }
  if (!bm || !bm->CanBuild()) return;
  BuildTurret(bm->GetTurretToBuild());
}

void Node::OnMouseEnter() {
  if (PointerOverUI()) return;
  BuildManager* bm = buildManager ? buildManager.Get() : BuildManager::instance();
  if (!bm || !bm->CanBuild()) return;
  // The tint only tells whether the blueprint is affordable; BuildTurret checks the money itself.
  if (MeshRenderer* r = rend.Get()) r->color = bm->HasMoney() ? hoverColor : notEnoughMoneyColor;
}

void Node::OnMouseExit() {
  if (MeshRenderer* r = rend.Get()) r->color = startColor;
}

void Node::SpawnEffect(const TemplateRef& effect) const {
  if (effect.IsEmpty()) return;
  if (GameObject* fx = Instantiate(effect, GetBuildPosition(), Math::Identity())) Destroy(fx, 5);
}

void Node::BuildTurret(const TurretBlueprint& blueprint) {
  // An exact amount is enough: 100 money buys a turret of cost 100 and leaves 0.
  if (PlayerStats::Money < blueprint.cost) {
    Log("Not enough money to build that!");
    return;
  }
  PlayerStats::Money -= blueprint.cost;
  turret = Instantiate(blueprint.prefab, GetBuildPosition(), Math::Identity());
  // Kept for later, since UpgradeTurret and SellTurret take their prices from this blueprint.
  turretBlueprint = blueprint;
  if (BuildManager* bm = BuildManager::instance()) SpawnEffect(bm->buildEffect);
  Log("Turret build!");
}

void Node::UpgradeTurret() {
  if (PlayerStats::Money < turretBlueprint.upgradeCost) {
    Log("Not enough money to upgrade that!");
    return;
  }
  PlayerStats::Money -= turretBlueprint.upgradeCost;
  // The old turret goes first, because the next line overwrites the only reference this node holds
  // to it.
  if (GameObject* old = turret.Get()) Destroy(old);
  turret = Instantiate(turretBlueprint.upgradedPrefab, GetBuildPosition(), Math::Identity());
  if (BuildManager* bm = BuildManager::instance()) SpawnEffect(bm->buildEffect);
  isUpgraded = true;
  Log("Turret upgraded!");
}

void Node::SellTurret() {
  // The sell amount must be read before the blueprint is reset below. The saturating add caps the
  // total instead of overflowing.
  PlayerStats::Money = Math::SaturatingAdd(PlayerStats::Money, turretBlueprint.GetSellAmount());
  if (BuildManager* bm = BuildManager::instance()) SpawnEffect(bm->sellEffect);
  if (GameObject* old = turret.Get()) Destroy(old);
  turret = nullptr;
  turretBlueprint = TurretBlueprint{};
  // A new turret on this node can be upgraded again.
  isUpgraded = false;
}

}  // namespace aq
