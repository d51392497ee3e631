// Asset lookup: an installed prefix, the source tree, the overrides and the error that
// names every folder tried.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/asset_locator.h"
#include "app/data_folder.h"

namespace aq::test {
namespace {

namespace fs = std::filesystem;

// Builds small folder trees in a temporary folder and asks FindAssetDir which one it picks, so no
// result depends on a real installation.
class AssetLocatorTest : public ::testing::Test {
 protected:
  fs::path MakeAssets(const fs::path& dir) {
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "config");
    // The lookup accepts a folder only if this file is in it, so its content does not matter here.
    std::ofstream(dir / "config" / "game.json") << "{}";
    return dir;
  }
  TemporaryDataFolder folder_;
  // Must stay below folder_: members are initialised in the order they are declared, and this one
  // reads the folder's path.
  const fs::path root_ = folder_.Path();
};

TEST_F(AssetLocatorTest, InstalledPrefixComesBeforeTheSourceTree) {
  const fs::path installed = MakeAssets(root_ / "usr" / "share" / "apequake" / "assets");
  const fs::path source = MakeAssets(root_ / "src" / "assets");
  AssetSearch s;
  // The installed assets are looked for relative to the binary: usr/bin/apequake leads to
  // usr/share/apequake/assets. Both trees exist here, so the result shows the order of preference.
  s.executable = root_ / "usr" / "bin" / "apequake";
  s.sourceTree = source;
  AssetLookup found = FindAssetDir(s);
  ASSERT_TRUE(found.found);
  EXPECT_EQ(*found.found, installed);

  // A build folder's binary has no installed tree beside it: the source tree serves.
  s.executable = root_ / "build" / "apequake";
  found = FindAssetDir(s);
  ASSERT_TRUE(found.found);
  EXPECT_EQ(*found.found, source);
}

TEST_F(AssetLocatorTest, OverridesWinAndAreNeverReplacedSilently) {
  const fs::path source = MakeAssets(root_ / "src" / "assets");
  const fs::path mine = MakeAssets(root_ / "mine");
  AssetSearch s;
  s.sourceTree = source;
  s.environment = mine.string();
  EXPECT_EQ(FindAssetDir(s).found, mine);
  s.flag = source.string();
  EXPECT_EQ(FindAssetDir(s).found, source) << "the flag beats the environment";

  // The environment and the source tree still name good folders at this point, so a fallback would
  // find one. The lookup has to fail on the wrong flag instead.
  s.flag = (root_ / "missing").string();
  AssetLookup lookup = FindAssetDir(s);
  EXPECT_FALSE(lookup.found) << "a wrong --asset-dir fails instead of falling back";
  EXPECT_NE(lookup.Error().find((root_ / "missing").string() + " (--asset-dir)"), std::string::npos) << lookup.Error();
}

TEST_F(AssetLocatorTest, NothingFoundNamesEveryFolderTried) {
  fs::create_directories(root_ / "empty" / "scenes");  // no config/game.json: not an asset folder
  AssetSearch s;
  s.executable = root_ / "opt" / "bin" / "apequake";
  s.sourceTree = root_ / "empty";
  AssetLookup lookup = FindAssetDir(s);
  EXPECT_FALSE(lookup.found);
  const std::string error = lookup.Error();
  // The first folder is derived from the binary's place and was never created; the second exists
  // but is not accepted. The message must name both.
  for (const fs::path& p : {root_ / "opt" / "share" / "apequake" / "assets", root_ / "empty"})
    EXPECT_NE(error.find(p.string()), std::string::npos) << error;
  EXPECT_NE(error.find("--asset-dir"), std::string::npos);
}

}  // namespace
}  // namespace aq::test
