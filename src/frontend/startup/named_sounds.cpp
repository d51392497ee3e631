#include "frontend/startup/named_sounds.h"

namespace aq::NamedSounds {
// Bridged to the named sound player component once it lands.
void PlaySound(std::string_view) {}
void PlayMusic(std::string_view) {}
void StopMusic(std::string_view) {}
}  // namespace aq::NamedSounds
