#pragma once
// The small steps every menu screen takes, each skipped when its target is absent: a named
// sound, the own audio manager's click, showing or hiding a panel.
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace aq {

/// Plays a named sound when a named sound player exists.
void PlayNamedSound(std::string_view name);
/// Plays the own audio manager's button click when a manager exists.
void PlayOwnClick();
/// Shows or hides the object; an empty reference is skipped.
void SetPanelActive(GameObject* panel, bool active);
inline void SetPanelActive(const Ref<GameObject>& panel, bool active) { SetPanelActive(panel.Get(), active); }

}  // namespace aq
