/*
 * Registers the kit's four component types with the reflection system in one call; a new component
 * needs its own line here.
 */
#include "platform/packages/tower_defence/register_tower_defence_kit_types.h"

#include "platform/packages/tower_defence/build_manager.h"
#include "platform/packages/tower_defence/node_ui.h"
#include "platform/packages/tower_defence/shop.h"
#include "platform/packages/tower_defence/waypoints.h"

namespace aq {

void RegisterTowerDefenceKitTypes() {
  RegisterType<Waypoints>();
  RegisterType<BuildManager>();
  RegisterType<NodeUI>();
  RegisterType<Shop>();
}

}  // namespace aq
