/*
 * Checks the synthesised clips one by one and then the library that hands them out. The EveryClip
 * tests run once per name in ClipSynth::Names() and look at the samples: level, repeatability and
 * how a clip ends. The plain ClipSynth tests compare lengths, tell clips apart and ask for an
 * unknown name. The ClipLibrary tests call SoundCatalogue::Register() first, since the library
 * gets its game clips through that registration, and then follow a clip through building,
 * replacing and the disk cache. Built() shares finished clips between tests, so a test that needs
 * a fresh build calls ClipSynth::Build itself.
 */
#include "frontend/audio/clip_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "frontend/audio/music_synth.h"
#include "frontend/audio/sound_catalogue.h"
#include "platform/audio/clip_library.h"
#include "platform/services/asset_cache.h"
#include "support/temp_dir.h"

namespace aq {
namespace {

// Each clip is built once for the whole file; building is the slow part under sanitizers.
const AudioClip& Built(std::string_view name) {
  // A map keeps its elements in place while others are added, so a returned reference stays valid
  // when a later call builds another clip. std::less<> lets find() take the string_view without
  // making a string.
  static std::map<std::string, AudioClip, std::less<>> cache;
  auto it = cache.find(name);
  if (it == cache.end()) it = cache.emplace(std::string(name), ClipSynth::Build(name)).first;
  return it->second;
}

class EveryClip : public ::testing::TestWithParam<std::string_view> {};

TEST_P(EveryClip, IsAudibleBoundedAndFinite) {
  const AudioClip& clip = Built(GetParam());
  ASSERT_FALSE(clip.IsEmpty());
  EXPECT_EQ(clip.Name(), GetParam());
  for (std::size_t i = 0; i < clip.SampleCount(); ++i) {
    const float s = clip.Samples()[i];
    ASSERT_TRUE(std::isfinite(s)) << "sample " << i;
    // Samples must stay within -1..1, both ends included. The check for finite values comes first
    // because a NaN would fail this one with a misleading message.
    ASSERT_LE(std::fabs(s), 1.0f) << "sample " << i;
  }
  EXPECT_GT(clip.Peak(), 0.3f) << "too quiet to hear";
  EXPECT_GT(clip.Rms(), 0.02f) << "mostly silence";
}

TEST_P(EveryClip, IsDeterministic) {
  const AudioClip& a = Built(GetParam());
  // Built afresh on purpose: calling Built() again would compare the cached clip with itself.
  const AudioClip b = ClipSynth::Build(GetParam());
  // Has to be an ASSERT: the three-iterator std::equal below trusts the second range to be as long
  // as the first.
  ASSERT_EQ(a.SampleCount(), b.SampleCount());
  EXPECT_TRUE(std::equal(a.Samples().begin(), a.Samples().end(), b.Samples().begin()));
}

TEST_P(EveryClip, EffectsEndInSilenceAndMusicJoinsItsStart) {
  const AudioClip& clip = Built(GetParam());
  const auto s = clip.Samples();
  if (MusicSynth::Knows(GetParam())) {
    // A loop restarts without a click: the jump from the last sample to the first is no
    // larger than the ordinary steps inside the loop.
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    // Puts the step at the 99.9 % rank in its sorted place without sorting the rest. With 2000
    // steps that is index 1998, so one larger step may exist without raising the limit for the
    // loop's seam.
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    EXPECT_LE(std::fabs(s.front() - s.back()), steps[steps.size() * 999 / 1000]);
  } else {
    // A one-shot that stops mid-wave clicks when it ends.
    EXPECT_LT(std::fabs(s.back()), 0.02f);
  }
}

// The clip's name becomes the suffix of the test's name, so it may hold only letters, digits and
// underscores, and must be unique.
INSTANTIATE_TEST_SUITE_P(Synth, EveryClip, ::testing::ValuesIn(ClipSynth::Names().begin(), ClipSynth::Names().end()),
                         [](const auto& info) { return std::string(info.param); });

TEST(ClipSynth, LengthsFitTheirUse) {
  struct Case {
    std::string_view name;
    float minSeconds, maxSeconds;
  };
  // Music loops are whole bars at their tempo; ambient passes repeat every 11 s or more.
  const Case cases[] = {
      {"Music1", 16.0f, 16.0f}, {"Music2", 19.2f, 19.2f}, {"Ingame", 13.714f, 13.715f},
      {"Click", 0.03f, 0.15f},  {"Airplane", 3.0f, 10.0f}, {"Helicopter", 3.0f, 10.0f},
  };
  for (const auto& c : cases) {
    const float len = Built(c.name).LengthSeconds();
    // The millisecond of slack lets a row with equal bounds work: Music2 passes from 19.199 to
    // 19.201 s, although a length counted in samples may miss 19.2 slightly.
    EXPECT_GE(len, c.minSeconds - 1e-3f) << c.name;
    EXPECT_LE(len, c.maxSeconds + 1e-3f) << c.name;
  }
  for (std::string_view name : ClipSynth::Names()) {
    const float len = Built(name).LengthSeconds();
    if (MusicSynth::Knows(name)) {
      EXPECT_GE(len, 8.0f) << name;
      EXPECT_LE(len, 20.0f) << name;
    } else {
      EXPECT_LE(len, 5.0f) << name << ": an effect this long would pile up";
    }
  }
}

TEST(ClipSynth, ClipsDifferFromEachOther) {
  // A copy-paste slip that maps two names to one builder would go unnoticed otherwise.
  const auto names = ClipSynth::Names();
  // j starts after i, so a clip is not compared with itself and each pair is met once: three names
  // give the pairs 0-1, 0-2 and 1-2.
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      const AudioClip& a = Built(names[i]);
      const AudioClip& b = Built(names[j]);
      // Lengths are compared first, and && stops there when they differ, which keeps std::equal
      // from reading past the shorter clip.
      EXPECT_FALSE(a.SampleCount() == b.SampleCount() &&
                   std::equal(a.Samples().begin(), a.Samples().end(), b.Samples().begin()))
          << a.Name() << " and " << b.Name();
    }
}

TEST(ClipSynth, UnknownNameGivesEmptyClip) {
  // The table above uses "Click"; the lower-case spelling is unknown, so names are case-sensitive.
  // The empty clip still carries the name asked for.
  EXPECT_FALSE(ClipSynth::Knows("click"));
  const AudioClip clip = ClipSynth::Build("click");
  EXPECT_TRUE(clip.IsEmpty());
  EXPECT_EQ(clip.Name(), "click");
  EXPECT_EQ(clip.LengthSeconds(), 0.0f);
}

TEST(ClipLibrary, BuildsOnFirstUseAndKeepsReplacedClipsAliveForHolders) {
  SoundCatalogue::Register();
  ClipLibrary lib;
  EXPECT_EQ(lib.BuiltCount(), 0u);
  EXPECT_TRUE(lib.Has("Blast"));
  const auto blast = lib.Find("Blast");
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(lib.BuiltCount(), 1u);
  // Compares pointers, not samples: both finds must return the same object.
  EXPECT_EQ(lib.Find("Blast"), blast) << "a second find must not rebuild";

  EXPECT_EQ(lib.Find("NoSuchClip"), nullptr);
  EXPECT_FALSE(lib.Has("NoSuchClip"));

  // Adding under a name already in use replaces the clip for later finds. The pointer taken
  // earlier shares ownership of the old one, which is why its length can still be read below.
  lib.Add(AudioClip("Blast", std::vector<float>(441, 0.5f)));
  EXPECT_EQ(lib.Find("Blast")->SampleCount(), 441u);
  EXPECT_GT(blast->SampleCount(), 441u) << "the old clip stays valid for whoever holds it";

  // A clip without a name is not stored.
  lib.Add(AudioClip("", {0.1f}));
  EXPECT_FALSE(lib.Has(""));
}

TEST(ClipLibrary, BuildAllBuildsEveryGameClip) {
  SoundCatalogue::Register();
  ClipLibrary lib;
  lib.BuildAll();
  // Other providers (tests of their own) may add names; every game clip is among them.
  EXPECT_GE(lib.BuiltCount(), ClipSynth::Names().size());
  EXPECT_EQ(lib.Names().size(), lib.BuiltCount());
  const std::vector<std::string> names = lib.Names();
  for (std::string_view name : ClipSynth::Names())
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

TEST(ClipLibrary, AClipFromTheCacheIsTheSynthesisedClipSampleForSample) {
  SoundCatalogue::Register();
  test::TempDir dir;
  const auto cache = std::make_shared<const AssetCache>(dir.Path(), "test");
  for (std::string_view name : {std::string_view("GorillaRoar"), std::string_view("Music1")}) {
    // Writer and reader are separate libraries sharing only the cache, so the reader starts
    // without the clip the writer holds in memory. Find is called on the writer for its side
    // effect of storing the clip.
    ClipLibrary writer;
    writer.UseCache(cache);
    (void)writer.Find(name);
    // The entry is looked up by kind, name and synthesiser version, the same key the library has
    // to store it under.
    ASSERT_TRUE(cache->Read(ClipLibrary::kCacheKind, name, ClipSynth::kVersion)) << name << " was not stored";
    ClipLibrary reader;
    reader.UseCache(cache);
    const auto clip = reader.Find(name);
    ASSERT_NE(clip, nullptr);
    const AudioClip& fresh = Built(name);
    EXPECT_EQ(clip->Name(), fresh.Name());
    ASSERT_EQ(clip->SampleCount(), fresh.SampleCount()) << name;
    EXPECT_TRUE(std::equal(fresh.Samples().begin(), fresh.Samples().end(), clip->Samples().begin())) << name;
  }
}

}  // namespace
}  // namespace aq
