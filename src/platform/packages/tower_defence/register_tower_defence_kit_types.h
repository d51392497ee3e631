#pragma once

namespace aq {
/// Registers the tower-defence kit's component types (waypoints, build manager, shop, node panel).
void RegisterTowerDefenceKitTypes();
}  // namespace aq
