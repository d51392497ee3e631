/*
 * Tests the Services registry and the small services it holds: network, clock, links, app control
 * and screen settings. Tests install doubles through the Set calls, use them through the Get calls
 * as the program would, and then check that Reset brings the defaults back. The registry is a
 * single shared object, so the fixture resets it both before and after each test.
 */
#include "platform/services/services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/fake_network.h"
#include "platform/services/manual_clock.h"
#include "platform/services/recording_links.h"
#include "platform/services/system_links.h"
#include "platform/services/system_network.h"

namespace aq {
namespace {
using namespace std::chrono_literals;

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogSink::SetEcho(false);
    LogSink::Clear();
    // Resetting here as well as in TearDown protects the test from state left by code outside this
    // fixture.
    Services::Reset();
  }
  void TearDown() override {
    Services::Reset();
    LogSink::SetEcho(true);
  }
};

TEST_F(ServicesTest, NetworkOverrideWinsOverTheMachineAnswerUntilCleared) {
  // The override is set to the opposite of the machine's answer, so it cannot pass by coincidence
  // in either round.
  for (const bool machine : {false, true}) {
    FakeNetwork network(machine);
    EXPECT_EQ(network.IsReachable(), machine);
    network.SetOverride(!machine);
    EXPECT_EQ(network.IsReachable(), !machine);
    EXPECT_EQ(network.Override(), !machine);
    network.SetOverride(std::nullopt);
    EXPECT_EQ(network.IsReachable(), machine);
  }
  // What the real network would answer depends on the machine, so only the overridden answers are
  // checked.
  SystemNetwork real;
  real.SetOverride(false);
  EXPECT_FALSE(real.IsReachable());
  real.SetOverride(true);
  EXPECT_TRUE(real.IsReachable());
}

TEST_F(ServicesTest, DoublesSwapInAndResetRestoresTheDefaults) {
  // SetClock returns a reference to the clock it has just installed, so the cast down to
  // ManualClock is valid.
  auto& clock = static_cast<ManualClock&>(Services::Get().SetClock(std::make_unique<ManualClock>()));
  clock.SetNow(Clock::TimePoint{100s});
  auto& network = Services::Get().SetNetwork(std::make_unique<FakeNetwork>(false));
  auto& links = Services::Get().SetLinks(std::make_unique<RecordingLinks>());
  Services::Get().GetClock().SetOffset(5s);
  EXPECT_EQ(Services::Get().GetClock().LocalNow(), Clock::TimePoint{105s});
  EXPECT_FALSE(Services::Get().GetNetwork().IsReachable());
  EXPECT_EQ(&Services::Get().GetNetwork(), &network);
  EXPECT_TRUE(Services::Get().GetLinks().Open("https://example.com"));
  EXPECT_EQ(links.Opened().size(), 1u);
  // Both flags are set only so that Reset has something to undo.
  Services::Get().GetApp().Quit();
  Services::Get().GetScreen().SetNeverSleep(true);

  Services::Reset();
  // The references taken above belong to the replaced doubles, so everything from here on is
  // fetched again.
  Services& s = Services::Get();
  EXPECT_EQ(s.GetClock().Offset(), 0s);
  // Fifty years of 365 days after the epoch falls in late 2019; the manual clock, at 105 seconds,
  // would fail this.
  EXPECT_GT(s.GetClock().LocalNow(), Clock::TimePoint{24h * 365 * 50});  // the real clock again
  EXPECT_EQ(s.GetNetwork().Override(), std::nullopt);
  EXPECT_NE(dynamic_cast<SystemNetwork*>(&s.GetNetwork()), nullptr);
  const auto* defaultLinks = dynamic_cast<SystemLinks*>(&s.GetLinks());
  ASSERT_NE(defaultLinks, nullptr);
  EXPECT_EQ(defaultLinks->Mode(), LinkMode::LogOnly);
  EXPECT_TRUE(s.GetLinks().Opened().empty());
  EXPECT_FALSE(s.GetApp().QuitRequested());
  EXPECT_FALSE(s.GetScreen().NeverSleep());
}

TEST_F(ServicesTest, SettingNullPutsTheDefaultBackInsteadOfLeavingAHole) {
  // The returned reference must already be the default clock, as the offset set through it is read
  // back below.
  Services::Get().SetClock(nullptr).SetOffset(1s);
  Services::Get().SetNetwork(nullptr);
  Services::Get().SetLinks(nullptr);
  EXPECT_EQ(Services::Get().GetClock().Offset(), 1s);
  EXPECT_NE(dynamic_cast<SystemNetwork*>(&Services::Get().GetNetwork()), nullptr);
  EXPECT_TRUE(Services::Get().GetLinks().Open("https://example.com"));
}

TEST_F(ServicesTest, QuitSetsTheFlagTheMainLoopReads) {
  AppControl& app = Services::Get().GetApp();
  EXPECT_FALSE(app.QuitRequested());
  app.Quit();
  // A second call must not toggle the flag back.
  app.Quit();
  EXPECT_TRUE(app.QuitRequested());
}

TEST_F(ServicesTest, TheScreenHookGetsTheCurrentSettingAndEveryChange) {
  ScreenSettings& screen = Services::Get().GetScreen();
  screen.SetNeverSleep(true);  // before the window exists
  std::vector<bool> calls;
  // Installing the hook calls it at once with the stored value, which is the first entry in calls;
  // the change that follows is the second.
  screen.SetHook([&calls](bool neverSleep) { calls.push_back(neverSleep); });
  screen.SetNeverSleep(false);
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  EXPECT_FALSE(screen.NeverSleep());
  // An empty hook detaches the listener, but the setting itself goes on being stored.
  screen.SetHook({});
  screen.SetNeverSleep(true);
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_TRUE(screen.NeverSleep());
}

}  // namespace
}  // namespace aq
