/*
 * Fixes an end time in Start, then eases the light's intensity toward the seconds left until the
 * object is destroyed. For example, with 0.5 s left, intensity 1 and a 0.02 s frame, the step is a
 * fifth of the gap, giving 0.9. An object without a light still expires.
 */
#include "samples/shooter/explosion_light.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace aq {

AQ_DEFINE_TYPE(explosion_light, Behaviour)
void explosion_light::Reflect(TypeBuilder<explosion_light>& t) {
  t.Field("explosionLight", &explosion_light::explosionLight)
      .Field("dieTime", &explosion_light::dieTime)
      .Field("lifeTime", &explosion_light::lifeTime);
}

void explosion_light::Start() {
  explosionLight = GetComponent<Light>();
  dieTime = static_cast<float>(Time::time()) + lifeTime;
}

void explosion_light::Update() {
  const float now = static_cast<float>(Time::time());
  if (Light* light = explosionLight.Get())
    light->SetIntensity(light->intensity + ((dieTime - now) - light->intensity) * Math::Clamp01(Time::deltaTime() * 10));
  if (dieTime <= now) Destroy(gameObject());
}

}  // namespace aq
