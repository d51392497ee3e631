/*
 * Looks the package up in the current world and returns a copy of its settings or defaults.
 */
#include "platform/packages/ads/ad_package_system.h"

namespace aq {

AdPackageSettings AdPackageSystem::ForCurrentWorld() {
  const World* world = World::CurrentOrNull();
  const AdPackageSystem* package = world ? world->GetSystem<AdPackageSystem>() : nullptr;
  return package ? package->Settings() : AdPackageSettings{};
}

}  // namespace aq
