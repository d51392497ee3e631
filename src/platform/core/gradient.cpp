#include "platform/core/gradient.h"

#include <algorithm>
#include <cmath>

namespace aq {

AQ_DEFINE_TYPE(GradientColorKey, void)
void GradientColorKey::Reflect(TypeBuilder<GradientColorKey>& t) {
  t.Field("color", &GradientColorKey::color).Field("time", &GradientColorKey::time);
}

AQ_DEFINE_TYPE(GradientAlphaKey, void)
void GradientAlphaKey::Reflect(TypeBuilder<GradientAlphaKey>& t) {
  t.Field("alpha", &GradientAlphaKey::alpha).Field("time", &GradientAlphaKey::time);
}

AQ_DEFINE_TYPE(Gradient, void)
void Gradient::Reflect(TypeBuilder<Gradient>& t) {
  t.Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys);
}

namespace {

// Blends the value of the keys around t; keys need not be sorted.
template <class Key, class Get, class Mix>
auto Sample(const std::vector<Key>& keys, float t, Get get, Mix mix, decltype(get(keys[0])) fallback) {
  if (keys.empty()) return fallback;
  const Key* lo = nullptr;
  const Key* hi = nullptr;
  for (const Key& k : keys) {
    if (k.time <= t && (!lo || k.time >= lo->time)) lo = &k;
    if (k.time >= t && (!hi || k.time <= hi->time)) hi = &k;
  }
  if (!lo) return get(*hi);
  if (!hi) return get(*lo);
  float span = hi->time - lo->time;
  if (span <= 0) return get(*lo);
  return mix(get(*lo), get(*hi), (t - lo->time) / span);
}

}  // namespace

Color Gradient::Evaluate(float t) const {
  if (std::isnan(t)) t = 0;
  t = std::clamp(t, 0.0f, 1.0f);
  Color c = Sample(
      colorKeys, t, [](const GradientColorKey& k) { return k.color; },
      [](Color a, Color b, float f) {
        return Color{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, 1};
      },
      Color{1, 1, 1, 1});
  c.a = Sample(
      alphaKeys, t, [](const GradientAlphaKey& k) { return k.alpha; },
      [](float a, float b, float f) { return a + (b - a) * f; }, 1.0f);
  return c;
}

}  // namespace aq
