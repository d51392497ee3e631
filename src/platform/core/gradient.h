#pragma once
// Gradient: a colour as a function of a parameter 0..1, from colour keys and alpha keys.
// Scene data writes it as {"colorKeys": [{"color": [r, g, b, a], "time": t}, ...],
// "alphaKeys": [{"alpha": a, "time": t}, ...], "mode": "Blend" | "Fixed"}.
#include <vector>

#include "platform/core/reflection.h"

namespace aq {

struct GradientColorKey {
  AQ_TYPE(GradientColorKey)
  Color color{1, 1, 1, 1};  // its alpha is ignored: alpha comes from the alpha keys
  float time = 0;           // 0..1
};

struct GradientAlphaKey {
  AQ_TYPE(GradientAlphaKey)
  float alpha = 1;
  float time = 0;  // 0..1
};

/// Blend: linear between neighbouring keys. Fixed: the value of the first key at or after t.
enum class GradientMode { Blend, Fixed };

struct Gradient {
  AQ_TYPE(Gradient)
  /// A new gradient: opaque white from 0 to 1.
  Gradient();
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;
  GradientMode mode = GradientMode::Blend;

  /// The colour at t, clamped to 0..1 (NaN reads as 0). Keys need not be sorted; with no
  /// colour keys the colour is white, with no alpha keys the alpha is 1.
  [[nodiscard]] Color Evaluate(float t) const;
  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
};

/// Registers GradientMode's names for data files and scripts (idempotent).
void RegisterGradientTypes();

}  // namespace aq
