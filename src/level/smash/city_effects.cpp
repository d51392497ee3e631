/*
 * Copies a template to where a city object stands; an empty template skips Instantiate, so callers
 * may pass unset effects but must check the result.
 */
#include "level/smash/city_effects.h"

#include "platform/scene/scene_system.h"

namespace aq::CityEffects {

GameObject* SpawnAt(const TemplateRef& tmpl, const GameObject& at) {
  return tmpl.IsEmpty() ? nullptr : Instantiate(tmpl, at.transform()->position(), at.transform()->rotation());
}

GameObject* SpawnAtPosition(const TemplateRef& tmpl, const GameObject& at) {
  return tmpl.IsEmpty() ? nullptr : Instantiate(tmpl, at.transform()->position(), Math::Identity());
}

}  // namespace aq::CityEffects
