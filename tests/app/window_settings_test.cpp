// Remembered window state: a round trip keeps every field and the file's other settings,
// and a damaged file is named with its field and read as nothing stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/data_folder.h"
#include "app/window_settings.h"
#include "platform/core/log.h"

namespace aq::test {
namespace {

namespace fs = std::filesystem;

// Fixture giving each test its own temporary data folder and an emptied log. Echo goes off in
// SetUp because the damaged-file cases log complaints on purpose, and comes back on in TearDown so
// that later tests are not muted.
class WindowSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogSink::SetEcho(false);
    LogSink::Clear();
  }
  void TearDown() override { LogSink::SetEcho(true); }
  // The unnamed stream is destroyed at the end of the statement, so the text is flushed and closed
  // before a test calls Load. Opening it also truncates, so each case replaces the one before.
  void Write(const std::string& text) { std::ofstream(file_) << text; }
  TemporaryDataFolder folder_;
  // Must stay below folder_: members are initialised in declaration order, and this path is built
  // from the folder's.
  const fs::path file_ = WindowSettings::FileIn(folder_.Path());
};

TEST_F(WindowSettingsTest, RoundTripKeepsOtherSettings) {
  EXPECT_FALSE(WindowSettings::Load(file_)) << "nothing stored yet";
  Write(R"({"language": "en"})");
  WindowState s;
  s.width = 1024;
  s.height = 600;
  s.x = -1200;  // a display left of the primary one
  s.y = 40;
  s.fullscreen = true;
  s.renderScale = 0.5f;
  ASSERT_TRUE(WindowSettings::Save(file_, s));
  EXPECT_EQ(WindowSettings::Load(file_), s);
  std::ifstream in(file_);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("\"language\""), std::string::npos);
  // The temporary neighbour of the settings file must be gone once Save has returned.
  EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
}

TEST_F(WindowSettingsTest, DamagedOrOddFilesAreNamed) {
  struct Case {
    const char* text;
    const char* logged;  // empty: read without complaint
  };
  // The third case stores x without y: a position needs both, so the missing half is the field
  // named. In the fourth, the number 1 does not pass for a boolean.
  const Case cases[] = {
      {"{not json", "not a JSON object"},
      {R"({"window": {"width": "wide", "height": 600}})", "window.width"},
      {R"({"window": {"width": 800, "height": 600, "x": 10}})", "window.y"},
      {R"({"window": {"width": 800, "height": 600, "fullscreen": 1}})", "window.fullscreen"},
      {R"({"window": {"width": 800, "height": 600, "renderScale": "half"}})", "window.renderScale"},
  };
  for (const Case& c : cases) {
    LogSink::Clear();
    Write(c.text);
    EXPECT_FALSE(WindowSettings::Load(file_)) << c.text;
    EXPECT_TRUE(LogSink::Contains(file_.string())) << c.text;
    EXPECT_TRUE(LogSink::Contains(c.logged)) << c.text;
  }
}

TEST_F(WindowSettingsTest, TinyStoredSizesAreRaisedToTheMinimum) {
  Write(R"({"window": {"width": 20, "height": 10, "renderScale": 0.01}})");
  // Small but well-formed values are not damage: Load succeeds and raises each to its lower bound,
  // here 0.01 to 0.25.
  auto s = WindowSettings::Load(file_);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->width, kMinWindowWidth);
  EXPECT_EQ(s->height, kMinWindowHeight);
  EXPECT_FLOAT_EQ(s->renderScale, 0.25f) << "a render scale below the range is raised to it";
  EXPECT_FALSE(s->x) << "no position stored: the system places the window";
}

}  // namespace
}  // namespace aq::test
