/*
 * Gathers the type registration of the platform and five game modules behind one call, which runs
 * them in a fixed order, platform first.
 */
#include "app/register_all_types.h"

#include "ads/register_types.h"
#include "frontend/register_types.h"
#include "level/register_types.h"
#include "platform/engine.h"
#include "progress/register_types.h"
#include "samples/register_types.h"

namespace aq {

void RegisterAllTypes() {
  RegisterPlatformTypes();
  RegisterProgressTypes();
  RegisterAdsTypes();
  RegisterSamplesTypes();
  RegisterLevelTypes();
  RegisterFrontendTypes();
}

}  // namespace aq
