/*
 * Checks how the clip library builds clips from a provider, stores them in an on-disk cache and
 * reads them back. The provider counts its builds, so a test can tell a clip that was synthesised
 * from one that was read. Each library made by the fixture starts empty but shares the fixture's
 * cache, which stands for a new start of the program. The last test builds on a background thread,
 * which is why the counter is atomic.
 */
#include "platform/audio/clip_library.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/clip_provider.h"
#include "platform/services/asset_cache.h"
#include "support/temp_dir.h"

namespace aq {
namespace {

// A provider of two clips that counts how often it really synthesises one.
std::atomic<int> g_builds{0};
std::span<const std::string_view> CountedNames() {
  static constexpr std::string_view names[] = {"CountedTone", "CountedNoise"};
  return names;
}
AudioClip BuildCounted(std::string_view name) {
  // Counts every call, also those a test makes itself to get a clip to compare with.
  ++g_builds;
  std::vector<float> samples(4410);
  // The samples depend only on the name and index, so two builds can be compared exactly. For the
  // noise, index 1 gives 7919 % 200 = 119, which becomes 0.19.
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = name == "CountedTone" ? static_cast<float>(i % 100) / 100.0f : (i * 7919 % 200) / 100.0f - 1.0f;
  return AudioClip(std::string(name), std::move(samples));
}

class ClipLibraryCacheTest : public ::testing::Test {
 protected:
  ClipLibraryCacheTest() {
    ClipProviders::Register({&CountedNames, &BuildCounted, 3});
    // The counter is shared by the tests in this file, so each one starts it at zero.
    g_builds = 0;
  }
  std::unique_ptr<ClipLibrary> Library() {
    auto lib = std::make_unique<ClipLibrary>();
    lib->UseCache(cache);
    return lib;
  }
  static void ExpectSame(const AudioClip& a, const AudioClip& b) {
    EXPECT_EQ(a.Name(), b.Name());
    ASSERT_EQ(a.SampleCount(), b.SampleCount()) << a.Name();
    EXPECT_TRUE(std::equal(a.Samples().begin(), a.Samples().end(), b.Samples().begin())) << a.Name();
  }

  // Declared before the cache, so the directory is removed only after the cache is gone.
  test::TempDir dir;
  std::shared_ptr<const AssetCache> cache = std::make_shared<const AssetCache>(dir.Path(), "test");
};

TEST_F(ClipLibraryCacheTest, AStoredClipIsReadBackAtTheNextStartInsteadOfBuilt) {
  const auto first = Library()->Find("CountedTone");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(g_builds, 1);
  // The library here is a temporary that dies at the end of the line, so the returned clip must
  // not depend on it.
  const auto again = Library()->Find("CountedTone");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(g_builds, 1) << "the second library synthesised instead of reading the cache";
  ExpectSame(*again, BuildCounted("CountedTone"));
}

TEST_F(ClipLibraryCacheTest, ACorruptStoredClipIsBuiltAgainAndStoredAfresh) {
  (void)Library()->Find("CountedNoise");
  const auto file = cache->FileOf(ClipLibrary::kCacheKind, "CountedNoise");
  {
    // Opening for both input and output keeps the content, where output alone would empty the
    // file. One byte is then overwritten and the length stays the same.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(100);
    f.put('\x7f');
  }
  const auto rebuilt = Library()->Find("CountedNoise");
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(g_builds, 2);
  ExpectSame(*rebuilt, BuildCounted("CountedNoise"));
  // The comparison above also called the builder, so the count is reset before the final look-up.
  g_builds = 0;
  (void)Library()->Find("CountedNoise");
  EXPECT_EQ(g_builds, 0) << "the repaired file was not stored";
}

TEST_F(ClipLibraryCacheTest, TheBackgroundBuildGivesEveryClipOnceAndFindWaitsForIt) {
  auto lib = Library();
  lib->BuildAllInBackground();
  // Asked for at once: the clip is right whether the worker or this thread built it.
  ExpectSame(*lib->Find("CountedNoise"), BuildCounted("CountedNoise"));
  // The count is exact only once the worker has finished. One of the three builds is the
  // comparison clip made by the test.
  lib->WaitForBackground();
  EXPECT_EQ(g_builds, 1 + 2) << "one check above, and each clip built once";
  EXPECT_GE(lib->BuiltCount(), 2u);
  ExpectSame(*lib->Find("CountedTone"), BuildCounted("CountedTone"));
  // Added clips still win over provided ones.
  lib->Add(AudioClip("CountedTone", {0.25f}));
  EXPECT_EQ(lib->Find("CountedTone")->SampleCount(), 1u);
}

}  // namespace
}  // namespace aq
