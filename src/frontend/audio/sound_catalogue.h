#pragma once
// The game's named sources with the synthesised clip each one plays, for a named sound
// player that no scene data fills (a scene started directly, headless tests).
#include <span>

#include "platform/audio/sound_player_core.h"

namespace aq {

class SoundCatalogue {
 public:
  /// Every named sound effect the game plays.
  [[nodiscard]] static std::span<const SoundSource> Sounds();
  /// Every named music track the game starts.
  [[nodiscard]] static std::span<const SoundSource> Music();
  /// Adds all of them to the player.
  static void Fill(SoundPlayerCore& player);
  /// Makes the game's synthesised clips known to every clip library and its named sources
  /// the catalogue of named sound players without sources of their own (idempotent).
  static void Register();
};

}  // namespace aq
