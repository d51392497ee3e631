/*
 * Checks that the mixer turns clip names, group volumes and mutes into the volumes its backend
 * receives. The fixture gives the mixer a silent backend and keeps a plain pointer to it, so a
 * test acts on the mixer and reads the result from the backend. Time moves only when a test calls
 * Update. The last test uses no fixture and covers a mixer built with its defaults, which serves
 * clips from registered providers.
 */
#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/audio/clip_provider.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/log.h"

namespace aq {
namespace {

class AudioMixerTest : public ::testing::Test {
 protected:
  AudioMixerTest() {
    // The mixer takes ownership of the backend, so the plain pointer has to be taken before the
    // move. It stays valid as long as the mixer lives.
    auto b = std::make_unique<NullAudioBackend>();
    backend = b.get();
    mixer = std::make_unique<AudioMixer>(std::move(b));
    mixer->Clips().Add(AudioClip("Beep", std::vector<float>(4410, 0.5f)));   // 0.1 s
    mixer->Clips().Add(AudioClip("Tune", std::vector<float>(44100, 0.5f)));  // 1 s
    LogSink::SetEcho(false);
    LogSink::Clear();
  }
  // The log sink is shared by the whole process, so its echo is switched on again for the tests
  // that follow.
  ~AudioMixerTest() override { LogSink::SetEcho(true); }

  NullAudioBackend* backend = nullptr;
  std::unique_ptr<AudioMixer> mixer;
};

TEST_F(AudioMixerTest, GroupVolumesScaleNewAndRunningVoicesOfTheirGroupOnly) {
  EXPECT_FLOAT_EQ(mixer->SoundVolume(), 1.0f);
  EXPECT_FLOAT_EQ(mixer->MusicVolume(), 1.0f);
  const VoiceId sound = mixer->PlayLoop("Beep", 0.5f, AudioGroup::Sound);
  const VoiceId music = mixer->PlayLoop("Tune", 0.8f, AudioGroup::Music);

  mixer->SetSoundVolume(0.5f);
  // The backend gets the voice's own volume times its group's, 0.5 x 0.5 = 0.25. The music voice
  // belongs to the other group and stays at 0.8.
  EXPECT_FLOAT_EQ(backend->Volume(sound), 0.25f);
  EXPECT_FLOAT_EQ(backend->Volume(music), 0.8f);

  mixer->SetMusicVolume(0.0f);
  EXPECT_FLOAT_EQ(backend->Volume(music), 0.0f);
  EXPECT_TRUE(mixer->IsPlaying(music)) << "a silenced track keeps running";
  mixer->PlayOneShot("Beep", 0.5f, AudioGroup::Sound);
  // A one-shot started after the change is scaled from its first moment, again 0.5 x 0.5.
  EXPECT_FLOAT_EQ(backend->Played().back().volume, 0.25f);

  // The voice's own 0.8 is kept apart from the group volume. Were only the product stored, 0 could
  // not be scaled back up.
  mixer->SetMusicVolume(1.0f);
  EXPECT_FLOAT_EQ(backend->Volume(music), 0.8f) << "raising the volume brings a running track back";

  mixer->SetSoundVolume(7.0f);
  EXPECT_FLOAT_EQ(mixer->SoundVolume(), 1.0f);
  // NaN becomes silence, while a volume that is too high is held at 1.
  mixer->SetSoundVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(mixer->SoundVolume(), 0.0f);
}

TEST_F(AudioMixerTest, MuteSilencesAGroupAndKeepsItsVolumeAndVoiceVolumesCompose) {
  const VoiceId v = mixer->PlayLoop("Tune", 0.5f, AudioGroup::Sound);
  mixer->SetSoundVolume(0.6f);
  mixer->SetMuted(AudioGroup::Sound, true);
  EXPECT_TRUE(mixer->IsMuted(AudioGroup::Sound));
  EXPECT_FLOAT_EQ(backend->Volume(v), 0.0f);
  // A muted group still plays its sounds, at volume 0, so the play is recorded.
  mixer->PlayOneShot("Beep", 1.0f, AudioGroup::Sound);
  EXPECT_FLOAT_EQ(backend->Played().back().volume, 0.0f);

  mixer->SetMuted(AudioGroup::Sound, false);
  EXPECT_FLOAT_EQ(mixer->SoundVolume(), 0.6f);
  // Unmuting brings back 0.5 x 0.6 = 0.3, which shows that the mute did not overwrite the group
  // volume.
  EXPECT_FLOAT_EQ(backend->Volume(v), 0.3f);

  // Replaces the voice's own volume only. The mixer reports 0.25, while the backend gets 0.25 x
  // 0.6 = 0.15.
  mixer->SetVoiceVolume(v, 0.25f);
  EXPECT_FLOAT_EQ(mixer->VoiceVolume(v), 0.25f);
  EXPECT_FLOAT_EQ(backend->Volume(v), 0.15f);
}

TEST_F(AudioMixerTest, UnknownClipPlaysNothingAndLogsOncePerName) {
  EXPECT_FALSE(mixer->PlayOneShot("Nope"));
  EXPECT_FALSE(mixer->PlayOneShot("Nope"));
  EXPECT_FALSE(mixer->PlayLoop("Nope"));
  EXPECT_FALSE(mixer->PlayOneShot("Other"));
  EXPECT_FALSE(mixer->PlayClip(nullptr, 1.0f, false, AudioGroup::Sound));
  EXPECT_TRUE(backend->Played().empty());
  int nope = 0, other = 0;
  for (const auto& line : LogSink::Lines()) {
    // Adds 1 for each line that holds the name in quotes. Three failed plays of Nope must leave a
    // single line, and the different name gets its own.
    nope += line.text.find("'Nope'") != std::string::npos;
    other += line.text.find("'Other'") != std::string::npos;
  }
  EXPECT_EQ(nope, 1);
  EXPECT_EQ(other, 1);
}

TEST_F(AudioMixerTest, StopsByVoiceAndGroupAndForgetsEndedVoices) {
  const VoiceId shot = mixer->PlayOneShot("Beep");
  const VoiceId sound = mixer->PlayLoop("Tune", 1.0f, AudioGroup::Sound);
  const VoiceId music1 = mixer->PlayLoop("Tune", 1.0f, AudioGroup::Music);
  const VoiceId music2 = mixer->PlayLoop("Tune", 1.0f, AudioGroup::Music);
  EXPECT_EQ(mixer->ActiveVoiceCount(), 4u);

  // Beep lasts 0.1 s, so a step of 0.2 s ends the one-shot. The mixer then drops it from its count
  // and reports volume 0 for its id.
  mixer->Update(0.2f);
  EXPECT_FALSE(mixer->IsPlaying(shot));
  EXPECT_FLOAT_EQ(mixer->VoiceVolume(shot), 0.0f);
  EXPECT_EQ(mixer->ActiveVoiceCount(), 3u);

  mixer->StopGroup(AudioGroup::Music);
  EXPECT_FALSE(mixer->IsPlaying(music1));
  EXPECT_FALSE(mixer->IsPlaying(music2));
  EXPECT_TRUE(mixer->IsPlaying(sound));
  // With the last voice stopped, the backend's own count must be 0 too, so a stop has to reach the
  // backend and not just the mixer's list.
  mixer->Stop(sound);
  EXPECT_FALSE(mixer->IsPlaying(sound));
  EXPECT_EQ(backend->ActiveVoiceCount(), 0u);
  EXPECT_EQ(mixer->Recorder(), backend);
}

std::span<const std::string_view> ProvidedNames() {
  // The span returned only points at this array, so the array must be static to outlive the call.
  static constexpr std::string_view names[] = {"ProvidedTone"};
  return names;
}
AudioClip BuildProvided(std::string_view name) { return AudioClip(std::string(name), std::vector<float>(441, 0.5f)); }

TEST(AudioMixer, DefaultsToARecordingSilentBackendWithTheProvidedClips) {
  AudioMixer before;  // made before the provider: still serves its names
  ClipProviders::Register({&ProvidedNames, &BuildProvided});
  // Registering the same provider twice is deliberate: its name must still be listed only once, as
  // the count below checks.
  ClipProviders::Register({&ProvidedNames, &BuildProvided});
  AudioMixer mixer;
  ASSERT_NE(mixer.Recorder(), nullptr);
  EXPECT_EQ(mixer.Backend().Name(), "null");
  EXPECT_TRUE(mixer.PlayOneShot("ProvidedTone"));
  EXPECT_TRUE(mixer.Recorder()->WasPlayed("ProvidedTone"));
  EXPECT_TRUE(before.Clips().Has("ProvidedTone"));
  ASSERT_NE(before.Clips().Find("ProvidedTone"), nullptr);
  EXPECT_EQ(before.Clips().Find("ProvidedTone")->Name(), "ProvidedTone");
  const auto names = mixer.Clips().Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "ProvidedTone"), 1);
  EXPECT_FALSE(mixer.Clips().Has("NobodyBuildsThis"));
}

}  // namespace
}  // namespace aq
