/*
 * Reads the clock of the current world on each call and keeps no state of its own, so a world must
 * exist first: World::Current is fatal without one.
 */
#include "platform/core/time.h"

#include <cmath>

#include "platform/core/world.h"

namespace aq::Time {

float deltaTime() {
  const auto& t = World::Current().time;
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float unscaledDeltaTime() { return World::Current().time.unscaledDeltaTime; }
double time() { return World::Current().time.time; }
double unscaledTime() { return World::Current().time.unscaledTime; }
float fixedDeltaTime() { return World::Current().time.fixedDeltaTime; }
float timeScale() { return World::Current().time.timeScale; }
// World::Tick applies the scale at its start, so a change made during a frame shows in deltaTime
// from the next one.
void SetTimeScale(float s) { World::Current().time.timeScale = (std::isfinite(s) && s > 0) ? s : 0.0f; }
std::uint64_t frameCount() { return World::Current().time.frameCount; }

}  // namespace aq::Time
