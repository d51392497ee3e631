/*
 * Static access to the blood intensity held by the current FxSystem, which is looked up on each
 * call.
 */
#include "platform/packages/fx/screen_blood.h"

#include <algorithm>

#include "platform/packages/fx/fx_system.h"

namespace aq {

void ScreenBlood::SetIntensity(float intensity) {
  if (FxSystem* fx = FxSystem::Current()) fx->SetBloodIntensity(intensity);
}

// With the intensity at 0.6, raising to 0.3 leaves 0.6, so a weaker hit never dims the overlay.
void ScreenBlood::Raise(float intensity) {
  if (FxSystem* fx = FxSystem::Current()) fx->SetBloodIntensity(std::max(fx->BloodIntensity(), intensity));
}

float ScreenBlood::Intensity() {
  const FxSystem* fx = FxSystem::Current();
  return fx ? fx->BloodIntensity() : 0.0f;
}

}  // namespace aq
