#include "platform/packages/fx/fx_system.h"

#include <algorithm>
#include <cmath>

namespace aq {

FxSystem* FxSystem::Current() {
  World* world = World::CurrentOrNull();
  return world ? world->GetSystem<FxSystem>() : nullptr;
}

void FxSystem::SetBloodIntensity(float intensity) {
  bloodIntensity_ = std::isfinite(intensity) ? std::clamp(intensity, 0.0f, 1.0f) : 0.0f;
}

void FxSystem::SetBloodFadeRate(float perSecond) {
  bloodFadeRate_ = std::isfinite(perSecond) ? std::max(0.0f, perSecond) : 0.0f;
}

void FxSystem::InputSample() {
  // Real time: the overlay is presentation and fades on a paused screen too.
  World* world = World::CurrentOrNull();
  const float dt = world ? world->time.unscaledDeltaTime : 0.0f;
  if (bloodIntensity_ > 0) bloodIntensity_ = std::max(0.0f, bloodIntensity_ - bloodFadeRate_ * dt);
}

}  // namespace aq
