#include "level/smash/city_effects.h"

#include "platform/audio/sound_player.h"
#include "platform/scene/scene_system.h"

namespace aq::CityEffects {

void PlaySound(const char* name) {
  if (SoundPlayer* player = SoundPlayer::Instance()) player->PlaySound(name);
}

GameObject* SpawnAt(const TemplateRef& tmpl, const GameObject& at) {
  return tmpl.IsEmpty() ? nullptr : Instantiate(tmpl, at.transform()->position(), at.transform()->rotation());
}

GameObject* SpawnAtPosition(const TemplateRef& tmpl, const GameObject& at) {
  return tmpl.IsEmpty() ? nullptr : Instantiate(tmpl, at.transform()->position(), Math::Identity());
}

}  // namespace aq::CityEffects
