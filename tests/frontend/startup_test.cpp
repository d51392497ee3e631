// Start-up scene components that scenario scripts cannot observe closely.
#include "frontend/startup/check_internet.h"
#include "frontend/startup/load_game_script.h"
#include "platform/core/time.h"
#include "platform/scene/scene_system.h"
#include "platform/services/services.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Checks how Check_Internet stops the time scale while the network is down and gives it back
// afterwards. SetOverride fixes the connectivity, Frames lets the watchers react, and then the
// scale and the panel are read. The scale is shared by all watchers, so the tests cover one
// watcher, two side by side, and a change of scene while offline.
class StartupTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    StartEngine();
  }
};

TEST_F(StartupTest, ConnectivityWatcherFreezesOnlyWhileOfflineAndRestoresTheScaleItFound) {
  GameObject* panel = world().CreateGameObject("Panel");
  GameObject* go = world().CreateGameObject("Watcher");
  auto* w = go->AddComponent<Check_Internet>();
  w->Internet_Check = panel;
  Network& net = Services::Get().GetNetwork();
  net.SetOverride(true);

  struct Step {
    bool online;
    float setBefore;  // scale another component sets before the frame; < 0: none
    float expectScale;
    bool expectPanel;
  };
  // The steps build on one another. The 0.4 of the second step is what the watcher finds on going
  // offline in the third; the 1.0 of the fourth is overwritten with 0 and not remembered, so the
  // fifth returns to 0.4.
  const Step steps[] = {
      {true, 0.0f, 0.0f, false},   // a pause stays a pause while online
      {true, 0.4f, 0.4f, false},   // a slowed attack keeps its scale
      {false, -1, 0.0f, true},     // offline: frozen, panel shown
      {false, 1.0f, 0.0f, true},   // still frozen whatever else sets
      {true, -1, 0.4f, false},     // back online: the scale found when going offline
  };
  for (const Step& s : steps) {
    net.SetOverride(s.online);
    if (s.setBefore >= 0) Time::SetTimeScale(s.setBefore);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), s.expectScale);
    EXPECT_EQ(panel->activeSelf(), s.expectPanel);
  }
}

TEST_F(StartupTest, LeavingAWatchedSceneOfflineNeverFreezesTheNextScene) {
  const std::string watcher = R"({"name": "Watcher", "components": [{"type": "Check_Internet"}]})";
  WriteScene("Watched", "[" + watcher + "]");
  WriteScene("Plain", R"([{"name": "Nothing"}])");
  WriteScene("AlsoWatched", "[" + watcher + "]");
  struct Case {
    const char* next;
    float scaleOfflineInNext;  // the scale while still offline in the next scene
  };
  for (const Case& c : {Case{"Plain", 1.0f}, Case{"AlsoWatched", 0.0f}}) {
    SCOPED_TRACE(c.next);
    Network& net = Services::Get().GetNetwork();
    net.SetOverride(true);
    Time::SetTimeScale(1);
    ASSERT_TRUE(engine().scenes().LoadSceneNow("Watched"));
    net.SetOverride(false);
    Frames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    engine().scenes().LoadScene(c.next);
    // Leaves time for the requested load to happen and for a watcher in the new scene to update.
    Frames(3);
    EXPECT_FLOAT_EQ(Time::timeScale(), c.scaleOfflineInNext);
    // In AlsoWatched the second watcher starts while time is stopped. It can give back 1 only if
    // the first watcher's hold, and the scale it found, do not turn into a found 0.
    net.SetOverride(true);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the next watcher never restores a 0 it did not find";
  }
}

TEST_F(StartupTest, TwoWatchersOfflineRestoreTheScaleOnlyWhenTheLastLetsGo) {
  GameObject* panelA = world().CreateGameObject("PanelA");
  auto* a = world().CreateGameObject("A")->AddComponent<Check_Internet>();
  a->Internet_Check = panelA;
  world().CreateGameObject("B")->AddComponent<Check_Internet>();
  Network& net = Services::Get().GetNetwork();
  Time::SetTimeScale(0.4f);
  net.SetOverride(false);
  Frames(2);
  // A goes while still offline. The 0.4 found at the start has to outlive it, because B restores
  // it later.
  Destroy(a->gameObject());
  Frames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the other watcher still holds it";
  EXPECT_FALSE(panelA->activeSelf()) << "a watcher that is gone leaves no panel up";
  net.SetOverride(true);
  Frames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f);
}

TEST_F(StartupTest, MissingPanelIsHarmless) {
  world().CreateGameObject("Watcher")->AddComponent<Check_Internet>();
  Services::Get().GetNetwork().SetOverride(false);
  // Internet_Check was left empty, so there is no panel to show, yet time must still stop.
  Frames(2);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

}  // namespace
}  // namespace aq::test
