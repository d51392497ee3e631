/*
 * Registers the blood overlay, the scene fader and the timed-removal component in one call.
 */
#include "platform/packages/fx/register_fx_types.h"

#include "platform/packages/fx/destroy_after.h"
#include "platform/packages/fx/scene_fader.h"
#include "platform/packages/fx/screen_blood_overlay.h"

namespace aq {

void RegisterFxTypes() {
  RegisterType<ScreenBloodOverlay>();
  RegisterType<SceneFader>();
  RegisterType<DestroyAfter>();
}

}  // namespace aq
