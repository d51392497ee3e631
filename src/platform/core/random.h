#pragma once
// Seeded random numbers shared by the whole game (--seed sets the state).
#include <cstdint>

#include "platform/core/math.h"

namespace aq::Random {

void InitState(std::uint32_t seed);
/// Integer in [min, max): the upper bound is excluded; max <= min gives min.
[[nodiscard]] int Range(int min, int max);
/// Float in [min, max]: both ends included.
[[nodiscard]] float Range(float min, float max);
/// Float in [0, 1].
[[nodiscard]] float value();
[[nodiscard]] Vector3 insideUnitSphere();
[[nodiscard]] Vector2 insideUnitCircle();
[[nodiscard]] Vector3 onUnitSphere();

}  // namespace aq::Random
