/*
 * Draws come from the current context's source, or the process-wide one when there is none; the
 * float range and the shapes are built on value().
 */
#include "platform/core/random.h"

#include <cmath>
#include <random>

#include "platform/core/engine_context.h"

namespace aq {
RandomSource& RandomSource::Process() {
  static RandomSource source;
  return source;
}
}  // namespace aq

namespace aq::Random {
namespace {
RandomSource& Source() {
  EngineContext* ctx = CurrentContext();
  return ctx && ctx->random ? *ctx->random : RandomSource::Process();
}
}  // namespace

void InitState(std::uint32_t seed) { Source().Seed(seed); }

int Range(int min, int max) {
  if (max <= min) return min;
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Scales the 32-bit draw to 0..span-1: for Range(3, 7), a draw of 2147483648 gives 2 and so 5.
  std::uint64_t r = (static_cast<std::uint64_t>(Source().Next()) * span) >> 32;
  return static_cast<int>(min + static_cast<std::int64_t>(r));
}

// Dividing by 2^32 - 1 lets the largest draw give exactly 1.
float value() { return static_cast<float>(static_cast<double>(Source().Next()) / 4294967295.0); }

float Range(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return 0.0f;
  return min + (max - min) * value();
}

Vector3 onUnitSphere() {
  // Equal slices of z cover equal areas of a sphere, so points do not crowd at the poles.
  float z = Range(-1.0f, 1.0f);
  float a = Range(0.0f, 6.2831853f);
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

// Without the cube root, points would gather at the centre.
Vector3 insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Vector2 insideUnitCircle() {
  float a = Range(0.0f, 6.2831853f);
  float r = std::sqrt(value());
  return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace aq::Random
