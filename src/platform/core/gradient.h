#pragma once
// A colour gradient: colour and alpha keys over a parameter 0..1, evaluated by linear
// blending between the neighbouring keys. Read from scene data as
// {"colorKeys": [{"color": [r,g,b,a], "time": 0}], "alphaKeys": [{"alpha": 1, "time": 0}]}.
#include <vector>

#include "platform/core/reflection.h"

namespace aq {

struct GradientColorKey {
  AQ_TYPE(GradientColorKey)
  Color color{1, 1, 1, 1};
  float time = 0;
};

struct GradientAlphaKey {
  AQ_TYPE(GradientAlphaKey)
  float alpha = 1;
  float time = 0;
};

struct Gradient {
  AQ_TYPE(Gradient)
  /// The default gradient: white and opaque over the whole range.
  std::vector<GradientColorKey> colorKeys{{Color{1, 1, 1, 1}, 0}, {Color{1, 1, 1, 1}, 1}};
  std::vector<GradientAlphaKey> alphaKeys{{1, 0}, {1, 1}};

  /// Colour at t; t outside 0..1 is clamped, so the end keys hold beyond the range.
  [[nodiscard]] Color Evaluate(float t) const;
};

}  // namespace aq
