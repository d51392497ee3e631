#pragma once
// The node panel: over the selected node, with its upgrade price (or "DONE" once
// upgraded) and its sale value; the buttons upgrade or sell the node's turret.
#include "platform/core/behaviour.h"
#include "platform/packages/tower_defence/build_spot.h"
#include "platform/ui/ui_components.h"

namespace aq {

class NodeUI : public Behaviour {
  AQ_COMPONENT(NodeUI)
  /// The panel shown over the node.
  Ref<GameObject> ui;
  Ref<Text> upgradeCost;
  Ref<Button> upgradeButton;
  Ref<Text> sellAmount;

  void SetTarget(BuildSpot* node);
  void Hide();
  void Upgrade();
  void Sell();
  [[nodiscard]] BuildSpot* Target() const;

 private:
  Ref<GameObject> target;
};

}  // namespace aq
