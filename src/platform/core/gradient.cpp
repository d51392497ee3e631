/*
 * Samples colour keys and alpha keys separately, so the two lists may differ in length and times.
 * Evaluate brings t into 0..1 and passes each non-empty list to Sample, which sorts its own copy
 * and then picks or blends neighbours. The stored lists keep their order, at the price of a copy
 * and a sort per call.
 */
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
  t.Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys).Field("mode", &Gradient::mode);
}

void RegisterGradientTypes() {
  RegisterEnum<GradientMode>("GradientMode", {{"Blend", GradientMode::Blend}, {"Fixed", GradientMode::Fixed}});
}

Gradient::Gradient()
    : colorKeys{{Color{1, 1, 1, 1}, 0.0f}, {Color{1, 1, 1, 1}, 1.0f}}, alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  colorKeys = std::move(colors);
  alphaKeys = std::move(alphas);
}

namespace {

// Value of sorted keys at t: blended between neighbours or held from the next key.
template <class Key, class Get>
auto Sample(std::vector<Key> keys, float t, GradientMode mode, Get get) {
  // Stable, so keys sharing a time keep their list order and can form a hard step: in Blend, with
  // A then B at 0.5, t = 0.5 gives A and anything just above starts from B.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  if (t <= keys.front().time) return get(keys.front());
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Key& hi = keys[i];
    if (t > hi.time) continue;
    if (mode == GradientMode::Fixed) return get(hi);
    const Key& lo = keys[i - 1];
    const float span = hi.time - lo.time;
    // Here t is past lo and at most at hi: keys at 0.2 and 0.6 with t = 0.3 give 0.1 / 0.4 = 0.25.
    const float f = span > 0 ? (t - lo.time) / span : 1.0f;
    return get(lo) + (get(hi) - get(lo)) * f;
  }
  return get(keys.back());
}

}  // namespace

Color Gradient::Evaluate(float t) const {
  // Infinities of either sign also read as 0; clamp alone would let NaN through.
  t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
  Vector3 rgb{1, 1, 1};
  if (!colorKeys.empty())
    rgb = Sample(colorKeys, t, mode, [](const GradientColorKey& k) { return Vector3{k.color.r, k.color.g, k.color.b}; });
  float a = 1;
  if (!alphaKeys.empty()) a = Sample(alphaKeys, t, mode, [](const GradientAlphaKey& k) { return k.alpha; });
  return Color{rgb.x, rgb.y, rgb.z, a};
}

}  // namespace aq
