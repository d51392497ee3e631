// Screenshot files: named by local date and time, never written over, the pictures
// folder found the way the desktop names it, and a folder that cannot be made reported.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "app/data_folder.h"
#include "app/screenshot_files.h"
#include "support/scoped_env.h"

namespace aq::test {
namespace {

namespace fs = std::filesystem;

// Checks where screenshots go and what they are called, using a temporary folder and a changed
// environment. Stem turns a time into a name, OpenNew creates the file in a given folder and
// reports the path it chose or an error, and DefaultDir works out the folder from the desktop's
// settings. The time zone is fixed to UTC for each test because names use local time.
class ScreenshotFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { env_.Set("TZ", "UTC"); }
  ScopedEnv env_;
  TemporaryDataFolder folder_;
  // Must stay below folder_, as members are initialised in the order of their declaration.
  const fs::path dir_ = folder_.Path();
};

constexpr std::time_t kNoonOfNewYear2027 = 1798804800;  // 2027-01-01 12:00:00 UTC

TEST_F(ScreenshotFilesTest, NamedByDateAndTimeNeverOverwritten) {
  // 65 seconds after noon is 12:01:05; the colons of the time become dashes in the name.
  EXPECT_EQ(ScreenshotFiles::Stem(kNoonOfNewYear2027 + 65), "apequake-2027-01-01_12-01-05");
  std::vector<fs::path> made;
  for (int i = 0; i < 3; ++i) {
    fs::path chosen;
    std::string error;
    // All three calls use the same second, so the later two need the suffixes -2 and -3. The
    // "shots" folder does not exist before the first call, and the caller closes each file it is
    // given.
    std::FILE* f = ScreenshotFiles::OpenNew(dir_ / "shots", kNoonOfNewYear2027, &chosen, &error);
    ASSERT_NE(f, nullptr) << error;
    std::fputs(std::to_string(i).c_str(), f);
    std::fclose(f);
    made.push_back(chosen);
  }
  EXPECT_EQ(made[0].filename(), "apequake-2027-01-01_12-00-00.png");
  EXPECT_EQ(made[1].filename(), "apequake-2027-01-01_12-00-00-2.png");
  EXPECT_EQ(made[2].filename(), "apequake-2027-01-01_12-00-00-3.png");
  std::ifstream first(made[0]);
  std::string content;
  first >> content;
  EXPECT_EQ(content, "0") << "the first shot is untouched";
}

TEST_F(ScreenshotFilesTest, AFolderThatCannotBeMadeIsReported) {
  // A regular file stands where a folder is needed, so creating "shots" below it fails whatever
  // rights the test runs with.
  std::ofstream(dir_ / "file") << "x";
  fs::path chosen;
  std::string error;
  EXPECT_EQ(ScreenshotFiles::OpenNew(dir_ / "file" / "shots", kNoonOfNewYear2027, &chosen, &error), nullptr);
  EXPECT_NE(error.find((dir_ / "file" / "shots").string()), std::string::npos) << error;
}

TEST_F(ScreenshotFilesTest, PicturesFolderFromEnvironmentThenUserDirs) {
  env_.Set("HOME", dir_.string());
  // Keeps the real user's own folder settings out of the test.
  env_.Set("XDG_CONFIG_HOME", (dir_ / "config").string());
  env_.Set("XDG_PICTURES_DIR", "/srv/pictures");
  EXPECT_EQ(ScreenshotFiles::DefaultDir(), fs::path("/srv/pictures/apequake"));

  env_.Unset("XDG_PICTURES_DIR");
  // With neither the variable nor a settings file, the folder falls back to "Pictures" under HOME.
  EXPECT_EQ(ScreenshotFiles::DefaultDir(), dir_ / "Pictures" / "apequake");
  fs::create_directories(dir_ / "config");
  std::ofstream(dir_ / "config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                    << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  // The file written since the last call takes effect at once, so the answer is not remembered
  // between calls, and $HOME inside the quoted value is expanded.
  EXPECT_EQ(ScreenshotFiles::DefaultDir(), dir_ / "Bilder" / "apequake");
}

}  // namespace
}  // namespace aq::test
