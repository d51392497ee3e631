#pragma once
// Two calls every level rule makes: a named sound that is skipped when the sound player
// is missing, and showing or hiding an optional scene object.
#include <string>

#include "platform/audio/sound_player.h"
#include "platform/core/game_object.h"

namespace aq {

/// Plays a named sound when the named sound player exists.
inline void PlayLevelSound(const std::string& name) {
  if (SoundPlayer* player = SoundPlayer::Instance()) player->PlaySound(name);
}

/// Activates or deactivates the object when the reference is live.
inline void SetActiveIfPresent(const Ref<GameObject>& object, bool active) {
  if (GameObject* go = object.Get()) go->SetActive(active);
}

}  // namespace aq
