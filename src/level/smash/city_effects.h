#pragma once
// Small steps the smash rules and the gorilla share: a named sound that is skipped when
// the sound player is missing, and templates spawned at a city object.
#include "platform/core/game_object.h"

namespace aq::CityEffects {

/// Plays a named sound; nothing when the named sound player is missing.
void PlaySound(const char* name);
/// A copy of the template at the object's position and rotation; nullptr for no template.
GameObject* SpawnAt(const TemplateRef& tmpl, const GameObject& at);
/// A copy of the template at the object's position, with no rotation.
GameObject* SpawnAtPosition(const TemplateRef& tmpl, const GameObject& at);

}  // namespace aq::CityEffects
