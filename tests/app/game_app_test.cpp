// The binary's entry: the player's save and cache are never cleared or played on by
// accident, and each run leaves its log (error lines marked) in the data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/data_folder.h"
#include "app/game_app.h"
#include "platform/core/log.h"
#include "support/scoped_env.h"

namespace aq::test {
namespace {

namespace fs = std::filesystem;

// Calls the program's entry, RunGame, inside the test process with made-up command lines, then
// judges each run by its exit code and the files it leaves. SetUp points the XDG data and cache
// variables into a temporary folder, so PlayersStore and PlayersCache name the places a run would
// use if it fell back to the player's own folders. A path that still does not exist afterwards
// shows that the run kept away from it. The log size test drives LogSink directly, without a game.
class GameAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.Set("XDG_DATA_HOME", (root_ / "home-data").string());
    env_.Set("XDG_CACHE_HOME", (root_ / "home-cache").string());
    LogSink::SetEcho(false);
  }
  // The echo setting belongs to the whole process, so it is put back for the tests that follow.
  void TearDown() override { LogSink::SetEcho(true); }
  static int Run(std::vector<std::string> args) {
    // The first argument of a command line is the program's name, so the options under test start
    // at index 1.
    args.insert(args.begin(), "apequake");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must not be changed or moved until RunGame
    // returns.
    for (std::string& a : args) argv.push_back(a.data());
    return RunGame(static_cast<int>(argv.size()), argv.data(), nullptr);
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path PlayersStore() const { return root_ / "home-data" / "apequake" / "progress.db"; }
  fs::path PlayersCache() const { return root_ / "home-cache" / "apequake"; }
  ScopedEnv env_;
  TemporaryDataFolder folder_;
  // Members are initialised in the order they are declared, so root_ has to stay below folder_,
  // whose path it copies.
  const fs::path root_ = folder_.Path();
};

TEST_F(GameAppTest, FreshDataNeedsADataDir) {
  EXPECT_EQ(Run({"--headless", "--fresh-data", "--frames", "1"}), 2);
  EXPECT_FALSE(fs::exists(PlayersStore())) << "refused before anything was opened";
  // The same options with a named folder succeed, so the refusal above comes from the missing
  // --data-dir alone.
  EXPECT_EQ(Run({"--headless", "--fresh-data", "--frames", "1", "--data-dir", (root_ / "mine").string()}), 0);
  EXPECT_TRUE(fs::exists(root_ / "mine" / "progress.db"));
}

TEST_F(GameAppTest, ScriptsWithoutDataDirPlayOnAFreshStoreEveryTime) {
  const fs::path script = root_ / "probe.aqs";
  // The script first demands that Probe is absent and then stores 5. A store kept from the first
  // run would make the second fail at its first expectation.
  std::ofstream(script) << "#! scene EngineTest\nexpect no-pref Probe\nset pref Probe 5\nexpect pref Probe 5\n";
  EXPECT_EQ(Run({"--script", script.string()}), 0);
  EXPECT_EQ(Run({"--script", script.string()}), 0) << "the second run starts fresh as well";
  EXPECT_FALSE(fs::exists(PlayersStore())) << "the player's save folder was touched";
}

TEST_F(GameAppTest, HeadlessRunsKeepACacheOnlyInTheFolderTheyName) {
  const std::string data = (root_ / "data").string(), named = (root_ / "named-cache").string();
  EXPECT_EQ(Run({"--headless", "--frames", "1", "--data-dir", data}), 0);
  EXPECT_FALSE(fs::exists(PlayersCache())) << "a headless run opened the player's cache";
  EXPECT_EQ(Run({"--headless", "--frames", "1", "--data-dir", data, "--cache-dir", named}), 0);
  EXPECT_TRUE(fs::is_directory(named));
  // Each option is accepted or harmless alone; the pair contradicts itself and ends with code 2.
  EXPECT_EQ(Run({"--headless", "--frames", "1", "--data-dir", data, "--cache-dir", named, "--no-cache"}), 2)
      << "a cache folder and no cache at once is refused";
  EXPECT_FALSE(fs::exists(PlayersCache()));
}

TEST_F(GameAppTest, LogFileOfTheLastRunMarksErrors) {
  const fs::path data = root_ / "data";
  EXPECT_EQ(Run({"--headless", "--frames", "2", "--data-dir", data.string(), "--scene", "NoSuchScene"}), 2);
  const std::string first = Read(data / "apequake.log");
  EXPECT_NE(first.find("Assets from "), std::string::npos) << first;
  // The leading line break requires the mark to stand at the start of a line, not somewhere inside
  // a message.
  EXPECT_NE(first.find("\nerror: "), std::string::npos) << first;
  EXPECT_NE(first.find("NoSuchScene"), std::string::npos) << first;

  // This run uses the same data folder, so its log replaces the first one instead of growing it.
  EXPECT_EQ(Run({"--headless", "--frames", "2", "--data-dir", data.string(), "--scene", "EngineTest"}), 0);
  const std::string second = Read(data / "apequake.log");
  EXPECT_EQ(second.find("NoSuchScene"), std::string::npos) << "only the last run is kept";
}

TEST(LogFileTest, KeptSmall) {
  TemporaryDataFolder folder;
  const fs::path file = folder.Path() / "apequake.log";
  LogSink::SetEcho(false);
  ASSERT_TRUE(LogSink::SetFile(file.string(), 200));
  // Fifty lines of 22 or 23 characters come to about 1190 bytes with their line ends, far past the
  // limit of 200. The bound of 300 below leaves room for the notice that the limit was reached.
  for (int i = 0; i < 50; ++i) Log("line " + std::to_string(i) + " of a chatty run");
  LogError("late trouble");
  LogSink::SetFile("");
  LogSink::SetEcho(true);
  const std::uintmax_t size = fs::file_size(file);
  EXPECT_LE(size, 300u);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("log limit reached"), std::string::npos);
  // SetFile reports failure when the parent folder is missing; it does not create it.
  EXPECT_FALSE(LogSink::SetFile((folder.Path() / "no-such-dir" / "x.log").string()));
}

}  // namespace
}  // namespace aq::test
