/*
 * Checks the silent backend, which plays nothing audible but keeps a record of plays and a set of
 * running voices. Play returns a voice id and writes a record stamped with the backend's own
 * clock, and Update moves that clock and ends one-shots that have run their length. The record and
 * the voices are separate: clearing one leaves the other alone. Odd input, such as bad time steps,
 * unknown ids or absent clips, must leave the running voices as they are.
 */
#include "platform/audio/null_audio_backend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace aq {
namespace {

// Makes a clip of constant samples whose count sets its length: seconds times the sample rate, cut
// down to a whole number.
std::shared_ptr<const AudioClip> Clip(const char* name, float seconds) {
  return std::make_shared<const AudioClip>(
      name, std::vector<float>(static_cast<std::size_t>(seconds * AudioClip::kSampleRate), 0.25f));
}

TEST(NullAudioBackend, RecordsEveryPlayWithItsDetails) {
  NullAudioBackend backend;
  const VoiceId first = backend.Play({Clip("Click", 0.1f), 0.5f, false, AudioGroup::Sound, "Button_Click"});
  // Moves the clock between the two plays, so that the first is stamped 0 and the second 0.25.
  backend.Update(0.25f);
  const VoiceId second = backend.Play({Clip("Music1", 2.0f), 3.0f, true, AudioGroup::Music, ""});
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_NE(first, second);

  ASSERT_EQ(backend.Played().size(), 2u);
  const PlayRecord& a = backend.Played()[0];
  EXPECT_EQ(a.clipName, "Click");
  EXPECT_EQ(a.label, "Button_Click");
  EXPECT_FLOAT_EQ(a.volume, 0.5f);
  EXPECT_FALSE(a.loop);
  EXPECT_EQ(a.group, AudioGroup::Sound);
  EXPECT_DOUBLE_EQ(a.time, 0.0);
  const PlayRecord& b = backend.Played()[1];
  EXPECT_EQ(b.label, "Music1") << "no label falls back to the clip's name";
  EXPECT_FLOAT_EQ(b.volume, 1.0f) << "volume is clamped";
  EXPECT_TRUE(b.loop);
  EXPECT_NEAR(b.time, 0.25, 1e-6);

  // A play is found by its label or by its clip's name, and case matters in the match.
  EXPECT_TRUE(backend.WasPlayed("Button_Click"));
  EXPECT_TRUE(backend.WasPlayed("Click"));
  EXPECT_FALSE(backend.WasPlayed("button_click"));
  backend.Clear();
  EXPECT_FALSE(backend.WasPlayed("Click"));
  EXPECT_TRUE(backend.IsPlaying(second)) << "Clear forgets the record, not the voices";
}

TEST(NullAudioBackend, OneShotsEndAfterTheirLengthLoopsDoNot) {
  NullAudioBackend backend;
  const VoiceId shot = backend.Play({Clip("Shot", 0.5f), 1.0f, false, AudioGroup::Sound, ""});
  const VoiceId loop = backend.Play({Clip("Music1", 0.5f), 1.0f, true, AudioGroup::Music, ""});
  backend.Update(0.3f);
  EXPECT_TRUE(backend.IsPlaying(shot));
  // NaN or a negative step must not reach the clock: NaN would spoil every later comparison, and
  // -5 would make the shot last longer.
  backend.Update(std::numeric_limits<float>::quiet_NaN());
  backend.Update(-5.0f);
  EXPECT_TRUE(backend.IsPlaying(shot)) << "bad steps must not advance time";
  // 0.3 + 0.25 = 0.55 s, past the 0.5 s clip. The loop has the same length and runs on.
  backend.Update(0.25f);
  EXPECT_FALSE(backend.IsPlaying(shot));
  EXPECT_TRUE(backend.IsPlaying(loop));
  backend.Update(100.0f);
  EXPECT_TRUE(backend.IsPlaying(loop));
  EXPECT_EQ(backend.ActiveVoiceCount(), 1u);
}

TEST(NullAudioBackend, StopsAndRescalesVoicesAndIgnoresUnknownOnes) {
  NullAudioBackend backend;
  const VoiceId a = backend.Play({Clip("A", 1.0f), 0.8f, true, AudioGroup::Sound, ""});
  const VoiceId b = backend.Play({Clip("B", 1.0f), 0.8f, true, AudioGroup::Sound, ""});
  backend.SetVolume(a, 0.3f);
  EXPECT_FLOAT_EQ(backend.Volume(a), 0.3f);
  // A NaN volume is taken as 0.
  backend.SetVolume(a, std::nanf(""));
  EXPECT_FLOAT_EQ(backend.Volume(a), 0.0f);
  backend.Stop(a);
  EXPECT_FALSE(backend.IsPlaying(a));
  EXPECT_FLOAT_EQ(backend.Volume(a), 0.0f);
  // Neither id belongs to a running voice: 9999 was not handed out here and a default VoiceId
  // names none. Both calls must do nothing, and b still plays.
  backend.Stop(VoiceId{9999});
  backend.SetVolume(VoiceId{}, 1.0f);
  EXPECT_TRUE(backend.IsPlaying(b));
  backend.StopAll();
  EXPECT_FALSE(backend.IsPlaying(b));

  // Without a clip, Play returns an id that tests false and adds no record, so the count stays at
  // the two plays above.
  EXPECT_FALSE(backend.Play({nullptr, 1.0f, false, AudioGroup::Sound, ""}));
  EXPECT_EQ(backend.Played().size(), 2u) << "a request without a clip is not a play";
  const VoiceId empty = backend.Play({std::make_shared<const AudioClip>("Empty", std::vector<float>{}), 1.0f, false,
                                      AudioGroup::Sound, ""});
  // A clip with no samples still counts as a play and gets a valid id. Its length is 0, so the
  // voice has ended before any Update.
  EXPECT_TRUE(empty);
  EXPECT_FALSE(backend.IsPlaying(empty)) << "an empty one-shot is over at once";
}

}  // namespace
}  // namespace aq
