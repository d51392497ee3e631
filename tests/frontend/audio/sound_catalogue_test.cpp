// The game's named-sound catalogue: every name the game plays has a source with a
// synthesised clip behind it.
#include "frontend/audio/sound_catalogue.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/null_audio_backend.h"

namespace aq {
namespace {

TEST(SoundCatalogue, EveryGameNamePlaysASynthesisedClip) {
  SoundCatalogue::Register();
  auto b = std::make_unique<NullAudioBackend>();
  // Keep the raw pointer before the move: b is null afterwards, and the mixer owns the backend.
  // The pointer is good only while the mixer lives.
  NullAudioBackend* backend = b.get();
  AudioMixer mixer(std::move(b));
  SoundPlayerCore player(mixer);
  SoundCatalogue::Fill(player);

  for (const char* name : {"Button_Click", "AirPlane", "Helicopter", "Gorilla1", "Gorilla2", "Hit", "Blast",
                           "BuildingColapse", "levelFailed", "Win", "BulletEffect"}) {
    player.PlaySound(name);
    EXPECT_TRUE(backend->WasPlayed(name)) << name;
  }
  for (const char* name : {"Music2", "Music1", "Ingame"}) {
    player.PlayMusic(name);
    EXPECT_EQ(player.CurrentMusic(), name);
  }
  // These loops walk the catalogue's own tables, so an entry added there is covered without
  // touching the name lists above. A sound's name and its clip's name are separate fields; it is
  // the clip that must exist.
  for (const auto& s : SoundCatalogue::Sounds()) EXPECT_TRUE(mixer.Clips().Has(s.clipName)) << s.name;
  for (const auto& m : SoundCatalogue::Music()) EXPECT_TRUE(mixer.Clips().Has(m.clipName)) << m.name;
}

}  // namespace
}  // namespace aq
