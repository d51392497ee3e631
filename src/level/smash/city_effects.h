#pragma once
// Templates spawned at a city object, as the smash rules and the gorilla's blows do.
#include "platform/core/game_object.h"

namespace aq::CityEffects {

/// A copy of the template at the object's position and rotation; nullptr for no template.
GameObject* SpawnAt(const TemplateRef& tmpl, const GameObject& at);
/// A copy of the template at the object's position, with no rotation.
GameObject* SpawnAtPosition(const TemplateRef& tmpl, const GameObject& at);

}  // namespace aq::CityEffects
