#pragma once
// Frame time of the current world. deltaTime is the real frame time scaled by the
// time scale; during fixed steps it is the fixed step.
#include <cstdint>

namespace aq::Time {

[[nodiscard]] float deltaTime();
[[nodiscard]] float unscaledDeltaTime();
/// Scaled game time in seconds since the world started (start of this frame).
[[nodiscard]] double time();
[[nodiscard]] double unscaledTime();
[[nodiscard]] float fixedDeltaTime();
[[nodiscard]] float timeScale();
/// Sets the global time scale (negative or non-finite values are taken as 0).
void SetTimeScale(float s);
[[nodiscard]] std::uint64_t frameCount();

}  // namespace aq::Time
