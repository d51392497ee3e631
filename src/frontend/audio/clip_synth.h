#pragma once
// Synthesises every sound the game ships with, in code, on first use (registered as a
// clip provider by SoundCatalogue::Register):
// effects here, music loops through MusicSynth. No sound files are read.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace aq {

class ClipSynth {
 public:
  /// Raise it with every change that alters the samples of any clip (effects or music), so
  /// copies kept in the players' asset caches are made again.
  static constexpr std::uint32_t kVersion = 1;
  /// Names of every clip Build knows, effects first, then music loops.
  [[nodiscard]] static std::span<const std::string_view> Names();
  /// True when Build knows the name (exact, case included).
  [[nodiscard]] static bool Knows(std::string_view name);
  /// Builds the named clip, peak-normalised inside [-1, 1]; the same name always gives the
  /// same samples. An unknown name gives an empty clip of that name.
  [[nodiscard]] static AudioClip Build(std::string_view name);
};

}  // namespace aq
