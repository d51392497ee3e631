/*
 * Tests the sound player's rules without an engine or a scene: the player sends plays to a mixer,
 * and the mixer passes them to a recording backend. Tests act on the player or the mixer and read
 * the result from the backend's play list and live voices. Time passes only when a test calls the
 * mixer's Update, so clip lengths play out without real waiting.
 */
#include "platform/audio/sound_player_core.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/null_audio_backend.h"

namespace aq {
namespace {

// Gives each test a fresh player with sounds and tracks that cover the special cases: one name
// with two sources, a looping sound, and a track whose own loop flag is off.
class SoundPlayerCoreTest : public ::testing::Test {
 protected:
  SoundPlayerCoreTest() {
    auto b = std::make_unique<NullAudioBackend>();
    // The plain pointer has to be taken before the move: afterwards the mixer owns the backend,
    // and the pointer is valid for as long as the mixer lives.
    backend = b.get();
    mixer = std::make_unique<AudioMixer>(std::move(b));
    for (const char* name : {"Beep", "Boop", "TuneA", "TuneB"})
      mixer->Clips().Add(AudioClip(name, std::vector<float>(4410, 0.5f)));
    player = std::make_unique<SoundPlayerCore>(*mixer);
    player->AddSound({"Button_Click", "Beep", 0.5f, false});
    player->AddSound({"Double", "Beep", 1.0f, false});
    player->AddSound({"Double", "Boop", 1.0f, false});
    player->AddSound({"Siren", "Boop", 1.0f, true});
    player->AddMusic({"Music1", "TuneA", 0.6f, false});
    player->AddMusic({"Music2", "TuneB", 0.8f, true});
  }

  // Returns the voice of the latest play with this label, or an empty id if there was none.
  [[nodiscard]] VoiceId LastVoiceOf(std::string_view label) const {
    for (auto it = backend->Played().rbegin(); it != backend->Played().rend(); ++it)
      if (it->label == label) return it->voice;
    return {};
  }

  NullAudioBackend* backend = nullptr;
  // Declared before the player on purpose: members are destroyed in reverse order, and the player
  // still needs the mixer in its destructor to stop its voices.
  std::unique_ptr<AudioMixer> mixer;
  std::unique_ptr<SoundPlayerCore> player;
};

TEST_F(SoundPlayerCoreTest, PlaySoundPlaysEverySourceOfThatExactNameOnce) {
  player->PlaySound("Button_Click");
  ASSERT_EQ(backend->Played().size(), 1u);
  EXPECT_EQ(backend->Played()[0].clipName, "Beep");
  EXPECT_EQ(backend->Played()[0].label, "Button_Click");
  EXPECT_FLOAT_EQ(backend->Played()[0].volume, 0.5f);
  EXPECT_FALSE(backend->Played()[0].loop);

  player->PlaySound("Double");
  EXPECT_EQ(backend->PlayCount("Double"), 2u);

  for (const char* silent : {"button_click", "Button_Click ", "", "Music1", "Nope"}) player->PlaySound(silent);
  // The three are one play of Button_Click and two of Double, so none of the silent names added a
  // record.
  EXPECT_EQ(backend->Played().size(), 3u) << "unknown, misspelt and music names play no sound";
}

TEST_F(SoundPlayerCoreTest, MusicReplacesMusicAndTheSameTrackIsNotRestarted) {
  player->PlayMusic("Music2");
  const VoiceId intro = LastVoiceOf("Music2");
  EXPECT_EQ(player->CurrentMusic(), "Music2");
  EXPECT_TRUE(backend->Played().back().loop);

  // Five seconds is far longer than the 0.1 s clip, so the voice is alive afterwards only because
  // it loops.
  mixer->Update(5.0f);
  player->PlayMusic("Music2");
  EXPECT_EQ(backend->PlayCount("Music2"), 1u);
  EXPECT_TRUE(backend->IsPlaying(intro)) << "looping music outlasts its clip and keeps going";

  player->PlayMusic("Nope");
  player->PlaySound("Music1");
  EXPECT_EQ(player->CurrentMusic(), "Music2") << "an unknown track leaves the music alone";

  player->PlayMusic("Music1");
  EXPECT_FALSE(backend->IsPlaying(intro));
  const VoiceId menu = LastVoiceOf("Music1");
  EXPECT_TRUE(backend->IsPlaying(menu));
  EXPECT_TRUE(backend->Played().back().loop) << "music loops even when its source says not to";
  EXPECT_EQ(player->CurrentMusic(), "Music1");

  player->StopMusic("Music2");
  EXPECT_TRUE(backend->IsPlaying(menu)) << "stopping another track's name changes nothing";
  player->StopMusic("Music1");
  EXPECT_FALSE(backend->IsPlaying(menu));
  EXPECT_FALSE(player->IsMusicPlaying());

  player->PlayMusic("Music1");
  EXPECT_EQ(backend->PlayCount("Music1"), 2u) << "a stopped track starts again";
  // Without a name it stops whichever track is playing.
  player->StopMusic();
  EXPECT_EQ(player->CurrentMusic(), "");
}

TEST_F(SoundPlayerCoreTest, MixerVolumesApplyToSoundsAndToRunningMusic) {
  player->PlayMusic("Music2");
  const VoiceId music = LastVoiceOf("Music2");
  mixer->SetMusicVolume(0.5f);
  // Track volume 0.8 times music volume 0.5 gives 0.4, applied to the voice that is already
  // running.
  EXPECT_FLOAT_EQ(backend->Volume(music), 0.4f);
  mixer->SetSoundVolume(0.0f);
  player->PlaySound("Button_Click");
  // At volume zero the sound is still played and recorded, just silently.
  EXPECT_FLOAT_EQ(backend->Played().back().volume, 0.0f);
  EXPECT_FLOAT_EQ(backend->Volume(music), 0.4f);
  mixer->SetMusicVolume(1.0f);
  EXPECT_FLOAT_EQ(backend->Volume(music), 0.8f);
}

// A looping sound would pile up if each call started another voice, so a repeat is ignored while
// the first one runs. StopSound makes the name playable again.
TEST_F(SoundPlayerCoreTest, LoopingSoundPlaysOnceUntilStopped) {
  player->PlaySound("Siren");
  player->PlaySound("Siren");
  EXPECT_EQ(backend->PlayCount("Siren"), 1u);
  const VoiceId siren = LastVoiceOf("Siren");
  mixer->Update(10.0f);
  EXPECT_TRUE(backend->IsPlaying(siren));
  player->StopSound("Siren");
  EXPECT_FALSE(backend->IsPlaying(siren));
  player->PlaySound("Siren");
  EXPECT_EQ(backend->PlayCount("Siren"), 2u);
}

TEST_F(SoundPlayerCoreTest, ClearAndDestructionStopWhatThePlayerStarted) {
  player->PlayMusic("Music1");
  player->PlaySound("Siren");
  player->Clear();
  EXPECT_EQ(backend->ActiveVoiceCount(), 0u);
  EXPECT_FALSE(player->HasSound("Siren"));
  player->PlaySound("Siren");
  // Still 1, from the play before Clear: the name is forgotten, so the new call adds nothing,
  // while the backend keeps its record.
  EXPECT_EQ(backend->PlayCount("Siren"), 1u);

  player->AddMusic({"Music1", "TuneA", 1.0f, true});
  player->PlayMusic("Music1");
  // Only the player goes; the mixer and backend stay, so the voice count can still be read and
  // shows that the destructor stopped the music.
  player.reset();
  EXPECT_EQ(backend->ActiveVoiceCount(), 0u);
}

}  // namespace
}  // namespace aq
