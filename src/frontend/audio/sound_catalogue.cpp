/*
 * Two fixed tables pair each source name with the clip it plays, so "Gorilla1" plays the clip
 * "GorillaRoar". Fill adds both to one given player, while Register sets them as the catalogue for
 * SoundPlayer and registers the functions that list and build the clips.
 */
#include "frontend/audio/sound_catalogue.h"

#include <vector>

#include "frontend/audio/clip_synth.h"
#include "platform/audio/clip_provider.h"
#include "platform/audio/sound_player.h"

namespace aq {

std::span<const SoundSource> SoundCatalogue::Sounds() {
  // Built on the first call and kept until the program ends, so the returned span stays valid for
  // callers that hold on to it.
  static const std::vector<SoundSource> sounds{
      {"Button_Click", "Click", 0.8f, false},
      {"AirPlane", "Airplane", 0.45f, false},
      {"Helicopter", "Helicopter", 0.45f, false},
      {"Gorilla1", "GorillaRoar", 1.0f, false},
      {"Gorilla2", "GorillaGrunt", 0.9f, false},
      {"Hit", "Hit", 1.0f, false},
      {"Blast", "Blast", 0.9f, false},
      {"BuildingColapse", "BuildingCollapse", 0.9f, false},
      {"levelFailed", "Lose", 0.9f, false},
      {"Win", "Win", 0.9f, false},
      {"BulletEffect", "MissileLaunch", 0.7f, false},
  };
  return sounds;
}

std::span<const SoundSource> SoundCatalogue::Music() {
  static const std::vector<SoundSource> music{
      {"Music1", "Music1", 0.6f, true},
      {"Music2", "Music2", 0.6f, true},
      {"Ingame", "Ingame", 0.55f, true},
  };
  return music;
}

void SoundCatalogue::Fill(SoundPlayerCore& player) { player.AddSources(Sounds(), Music()); }

void SoundCatalogue::Register() {
  ClipProviders::Register({&ClipSynth::Names, &ClipSynth::Build, ClipSynth::kVersion});
  SoundPlayer::SetCatalogue({Sounds().begin(), Sounds().end()}, {Music().begin(), Music().end()});
}

}  // namespace aq
