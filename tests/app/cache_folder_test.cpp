// Where a run keeps its generated sounds and textures: the user's cache folder by the base
// directory rules, or the folder the options name, or none.
#include "app/cache_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/data_folder.h"
#include "platform/core/log.h"
#include "platform/services/asset_cache.h"
#include "support/scoped_env.h"

namespace aq::test {
namespace {

namespace fs = std::filesystem;

TEST(CacheFolder, FollowsTheCacheHomeAndFallsBackToTheHomeFolder) {
  ScopedEnv env;
  env.Set("HOME", "/home/player");
  env.Set("XDG_CACHE_HOME", "/caches/home");
  EXPECT_EQ(DefaultCacheFolder(), fs::path("/caches/home/apequake"));
  // Unset, empty and relative values all count as not set, because the base directory rules accept
  // only absolute paths. The cast gives the list one element type, as nullptr and string literals
  // alone would not deduce.
  for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    if (ignored) env.Set("XDG_CACHE_HOME", ignored);
    else env.Unset("XDG_CACHE_HOME");
    EXPECT_EQ(DefaultCacheFolder(), fs::path("/home/player/.cache/apequake")) << (ignored ? ignored : "(unset)");
  }
}

TEST(CacheFolder, TheOptionsNameTheCacheOrNone) {
  TemporaryDataFolder folder;
  const fs::path named = folder.Path() / "cache", blocked = folder.Path() / "a-file";
  // A regular file occupies the path, so no cache folder can be created there, and opening must
  // give null instead of failing the run.
  std::ofstream(blocked) << "not a folder";
  LogSink::SetEcho(false);
  struct Case {
    const char* what;
    std::string cacheDir;
    bool noCache;
    bool opened;
  } cases[] = {
      {"a folder named", named.string(), false, true},
      {"no folder named", "", false, false},
      {"--no-cache", named.string(), true, false},
      {"a file where the folder should be", blocked.string(), false, false},
  };
  for (const Case& c : cases) {
    AppOptions options;
    options.cacheDir = c.cacheDir;
    options.noCache = c.noCache;
    const std::shared_ptr<const AssetCache> cache = OpenAssetCache(options);
    // An assertion rather than an expectation, so a wrong result ends the test here. In the third
    // case a usable folder is named as well, and noCache still wins.
    ASSERT_EQ(cache != nullptr, c.opened) << c.what;
    if (cache) {
      EXPECT_EQ(cache->Folder(), named) << c.what;
    }
  }
  LogSink::SetEcho(true);
  EXPECT_FALSE(ProgramBuildIdentity().empty()) << "files are keyed by the running build";
}

}  // namespace
}  // namespace aq::test
