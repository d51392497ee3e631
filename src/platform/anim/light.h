#pragma once
// Light: a light source the renderer reads (point, spot or directional). Switched on and
// off with the component's enabled flag.
#include "platform/core/component.h"

namespace aq {

enum class LightType { Point, Spot, Directional };

class Light : public Component {
  AQ_COMPONENT(Light)

  LightType lightType = LightType::Point;
  Color color{1, 1, 1, 1};
  /// Brightness multiplier, 0 or more.
  float intensity = 1.0f;
  /// Reach of a point or spot light, world units.
  float range = 10.0f;
  /// Full cone angle of a spot light, degrees.
  float spotAngle = 30.0f;

  /// Sets the intensity (negative or non-finite values are 0).
  void SetIntensity(float v);
  /// Switches the light on or off.
  void SetLightEnabled(bool on) { SetEnabled(on); }
  /// On and on an active object.
  [[nodiscard]] bool IsLit() const { return isActiveAndEnabled() && intensity > 0; }
};

}  // namespace aq
