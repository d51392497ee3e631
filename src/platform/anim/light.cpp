/*
 * Registers a light's settings by name and bounds the intensity given to SetIntensity.
 */
#include "platform/anim/light.h"

#include <cmath>

namespace aq {

AQ_DEFINE_TYPE(Light, Component)
void Light::Reflect(TypeBuilder<Light>& t) {
  t.Field("lightType", &Light::lightType)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Method("SetIntensity", &Light::SetIntensity)
      .Method("SetEnabled", &Light::SetLightEnabled);
}

// Infinity would pass the test for above 0, so it needs the finite check.
void Light::SetIntensity(float v) { intensity = std::isfinite(v) && v > 0 ? v : 0.0f; }

}  // namespace aq
