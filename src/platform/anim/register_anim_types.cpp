/*
 * Makes the animation and effect types known by name to scene data: first two enums with a string
 * for each value, then the five components.
 */
#include "platform/anim/register_anim_types.h"

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/anim/light.h"
#include "platform/anim/line_renderer.h"
#include "platform/anim/particle_system.h"

namespace aq {

void RegisterAnimTypes() {
  using Mode = Animator::ConditionMode;
  // The enum is nested in Animator, so it gets a registered name of its own,
  // AnimatorConditionMode, rather than its bare C++ name.
  RegisterEnum<Mode>("AnimatorConditionMode", {{"If", Mode::If},
                                               {"IfNot", Mode::IfNot},
                                               {"Greater", Mode::Greater},
                                               {"Less", Mode::Less},
                                               {"Equals", Mode::Equals},
                                               {"NotEqual", Mode::NotEqual}});
  RegisterEnum<LightType>(
      "LightType", {{"Point", LightType::Point}, {"Spot", LightType::Spot}, {"Directional", LightType::Directional}});
  RegisterType<Animator>();
  RegisterType<Animation>();
  RegisterType<ParticleSystem>();
  RegisterType<Light>();
  RegisterType<LineRenderer>();
}

}  // namespace aq
