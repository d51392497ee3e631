#pragma once
// Synthesises the music loops: chords, arpeggios, bass and drums rendered into a
// circular buffer, so tails wrap around and each loop plays seamlessly end to start.
#include <span>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace aq {

class MusicSynth {
 public:
  /// Names of the loops: "Music1" (menu), "Music2" (intro), "Ingame" (level).
  [[nodiscard]] static std::span<const std::string_view> Names();
  [[nodiscard]] static bool Knows(std::string_view name);
  /// Builds the named loop (a whole number of bars, 8..20 s); an unknown name gives an empty clip.
  [[nodiscard]] static AudioClip Build(std::string_view name);
};

}  // namespace aq
