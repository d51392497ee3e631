#pragma once
// Calls into the named sound player that are skipped when no player exists.
#include <string_view>

namespace aq::NamedSounds {
void PlaySound(std::string_view name);
void PlayMusic(std::string_view name);
void StopMusic(std::string_view name);
}  // namespace aq::NamedSounds
