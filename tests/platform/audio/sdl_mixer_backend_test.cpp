/*
 * Runs the SDL mixer backend against a real SDL audio start, choosing the driver through the
 * environment so that no sound card is needed. Two tests open the dummy device and check voices,
 * volumes, clip sharing and the channel limit; the last asks for a driver that does not exist and
 * checks the recording fallback. SDL audio state belongs to the process, so the last test can
 * prove its case only when no earlier test has opened a device, and skips itself otherwise.
 */
#include "platform/audio/sdl_mixer_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <memory>

#include "platform/core/log.h"

namespace aq {
namespace {

// Fills the clip with a square wave: fifty samples at -0.3, fifty at 0.3, and so on, giving a
// period of 100 samples.
std::shared_ptr<const AudioClip> Tone(const char* name, float seconds) {
  std::vector<float> s(static_cast<std::size_t>(seconds * AudioClip::kSampleRate));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = (i / 50) % 2 ? 0.3f : -0.3f;
  return std::make_shared<const AudioClip>(name, std::move(s));
}

// The driver choice is read when SDL audio starts; the previous value comes back afterwards.
class AudioDriver {
 public:
  // Must be constructed before the backend in the same scope: the backend then starts with this
  // driver set, and is destroyed before the old value returns.
  explicit AudioDriver(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~AudioDriver() {
    // An empty string stands for "was not set", so a variable that was set but empty ends up
    // unset.
    if (old_.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
  }

 private:
  std::string old_;
};

TEST(SdlMixerBackend, PlaysStopsAndRescalesOnTheDummyDevice) {
  AudioDriver driver("dummy");
  SdlMixerBackend backend;
  ASSERT_TRUE(backend.IsOpen());
  EXPECT_EQ(backend.Name(), "sdl_mixer");

  const auto music = Tone("Tune", 1.0f);
  const VoiceId loop = backend.Play({music, 0.5f, true, AudioGroup::Music, ""});
  ASSERT_TRUE(loop);
  EXPECT_TRUE(backend.IsPlaying(loop));
  EXPECT_NEAR(backend.Volume(loop), 0.5f, 1e-6f);
  backend.SetVolume(loop, 0.25f);
  EXPECT_NEAR(backend.Volume(loop), 0.25f, 1e-6f);

  // The same clip is converted once and shared by every voice that plays it.
  const VoiceId again = backend.Play({music, 1.0f, true, AudioGroup::Music, ""});
  EXPECT_TRUE(again);
  EXPECT_NE(again, loop);
  EXPECT_EQ(backend.ConvertedClipCount(), 1u);

  backend.Stop(loop);
  EXPECT_FALSE(backend.IsPlaying(loop));
  EXPECT_TRUE(backend.IsPlaying(again));
  backend.StopAll();
  EXPECT_FALSE(backend.IsPlaying(again));

  // A 50 ms one-shot on the dummy device ends by itself; wait a bounded while for it.
  const VoiceId shot = backend.Play({Tone("Blip", 0.05f), 1.0f, false, AudioGroup::Sound, ""});
  ASSERT_TRUE(shot);
  // Waits at least 3 s in all (300 sleeps of 10 ms) before giving up, and leaves early once the
  // voice ends.
  for (int i = 0; i < 300 && backend.IsPlaying(shot); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    backend.Update(0.01f);
  }
  EXPECT_FALSE(backend.IsPlaying(shot));
  EXPECT_TRUE(backend.Fallback().Played().empty()) << "an open device does not use the fallback";

  EXPECT_FALSE(backend.Play({nullptr, 1.0f, false, AudioGroup::Sound, ""}));
}

TEST(SdlMixerBackend, ManyVoicesAtOnceGrowTheChannelsUpToTheLimit) {
  AudioDriver driver("dummy");
  SdlMixerBackend backend;
  ASSERT_TRUE(backend.IsOpen());
  LogSink::SetEcho(false);
  const auto clip = Tone("Tune", 0.5f);
  int started = 0;
  // The voices loop, so none ends and frees a channel during the run; exactly the last ten
  // requests must be refused.
  for (int i = 0; i < SdlMixerBackend::kMaxChannels + 10; ++i)
    started += backend.Play({clip, 0.1f, true, AudioGroup::Sound, ""}) ? 1 : 0;
  LogSink::SetEcho(true);
  EXPECT_EQ(started, SdlMixerBackend::kMaxChannels);
  EXPECT_TRUE(LogSink::Contains("every mixing channel is busy"));
}

TEST(SdlMixerBackend, WithoutADeviceItSaysSoAndRecordsLikeTheNullBackend) {
  AudioDriver driver("no-such-driver");
  LogSink::SetEcho(false);
  LogSink::Clear();
  SdlMixerBackend backend;
  LogSink::SetEcho(true);
  // Once SDL audio is up in this process the driver choice is fixed, and a device opens.
  if (backend.IsOpen()) GTEST_SKIP() << "SDL audio was already running in this process";
  EXPECT_TRUE(LogSink::Contains("no sound device"));
  EXPECT_EQ(LogSink::Lines().size(), 1u);

  // From here on time moves only through Update: the 0.1 s clip still plays right after Play and
  // is over after a step of 0.2 s.
  const VoiceId v = backend.Play({Tone("Blip", 0.1f), 0.7f, false, AudioGroup::Sound, "Button_Click"});
  EXPECT_TRUE(backend.IsPlaying(v));
  EXPECT_TRUE(backend.Fallback().WasPlayed("Button_Click"));
  backend.Update(0.2f);
  EXPECT_FALSE(backend.IsPlaying(v));
}

}  // namespace
}  // namespace aq
