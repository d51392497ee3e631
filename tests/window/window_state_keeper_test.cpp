// Remembered window state through a real SDL window (offscreen driver): where the window
// was left is where it opens next, fullscreen included, and --window wins over memory.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/data_folder.h"
#include "app/window/window_state_keeper.h"
#include "platform/core/log.h"

namespace aq::test {
namespace {

// Checks that window size, place and fullscreen survive from one keeper to the next through a
// settings file. Each test gets a fresh fixture, so its temporary folder starts with nothing
// remembered. State passes from a keeper's Save, or a direct settings write, into the file, and a
// keeper built later on the same path reports it through Initial.
class WindowStateKeeperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogSink::SetEcho(false);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    LogSink::SetEcho(true);
  }
  SDL_Window* Open(const WindowState& s) {
    // Always opens centred and ignores the remembered place, so a window later found at 40,30 was
    // moved there by Apply.
    return SDL_CreateWindow("apequake", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height,
                            SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  }
  TemporaryDataFolder folder_;
  // Must stay declared after folder_: members initialise in declaration order, and this one calls
  // folder_.Path().
  const std::filesystem::path file_ = WindowSettings::FileIn(folder_.Path());
};

TEST_F(WindowStateKeeperTest, WhereTheWindowWasLeftItOpensNext) {
  AppOptions options;
  {
    WindowStateKeeper first(options, file_);
    EXPECT_EQ(first.Initial().width, 1280) << "nothing remembered: the command line's size";
    SDL_Window* w = Open(first.Initial());
    ASSERT_NE(w, nullptr) << SDL_GetError();
    first.Apply(w);
    SDL_SetWindowSize(w, 900, 600);
    SDL_SetWindowPosition(w, 40, 30);
    // Save takes the live window, so it has to come before SDL_DestroyWindow.
    first.Save(w);
    SDL_DestroyWindow(w);
  }
  WindowStateKeeper second(options, file_);
  EXPECT_EQ(second.Initial().width, 900);
  EXPECT_EQ(second.Initial().height, 600);
  EXPECT_FALSE(second.Initial().fullscreen);
  SDL_Window* w = Open(second.Initial());
  ASSERT_NE(w, nullptr);
  second.Apply(w);
  int x = 0, y = 0, minW = 0, minH = 0;
  SDL_GetWindowPosition(w, &x, &y);
  SDL_GetWindowMinimumSize(w, &minW, &minH);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 30);
  EXPECT_EQ(minW, kMinWindowWidth);
  EXPECT_EQ(minH, kMinWindowHeight);
  SDL_DestroyWindow(w);

  options.windowWidth = 640;
  options.windowHeight = 400;
  // The file still holds 900 by 600 at 40,30; with this flag set the width becomes 640 while x
  // stays 40.
  options.windowSizeGiven = true;
  WindowStateKeeper given(options, file_);
  EXPECT_EQ(given.Initial().width, 640) << "--window wins over the remembered size";
  EXPECT_EQ(given.Initial().x, 40) << "but the place is still remembered";
}

TEST_F(WindowStateKeeperTest, FullscreenIsRememberedWithTheWindowedSizeBehindIt) {
  WindowState stored;
  stored.width = 1000;
  stored.height = 700;
  stored.fullscreen = true;
  // Written straight to the file, so this test needs no window and checks only what a new keeper
  // reads back.
  ASSERT_TRUE(WindowSettings::Save(file_, stored));
  WindowStateKeeper keeper(AppOptions{}, file_);
  EXPECT_TRUE(keeper.Initial().fullscreen);
  EXPECT_EQ(keeper.Initial().width, 1000);
}

}  // namespace
}  // namespace aq::test
