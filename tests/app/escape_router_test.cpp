// Escape routing: a level's pause panel opens and closes through its own operations, a
// result panel that stopped time is left alone, a component that reads Escape itself
// keeps it, and anywhere else the player is asked before the game quits.
#include <filesystem>
#include <fstream>

#include "app/escape_router.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Sends presses through EscapeRouter::Route() in small scenes and checks the text it returns, the
// panel's counters and the pending quit request. PauseHost offers a panel and two operations that
// the router reaches by their reflected names, and OwnPauseKey does nothing but be present. The
// fixture lists both in rules_ by type name, and each router is built over the world once a scene
// has started. The last test checks only how EscapeRules::Load reads a good and an incomplete
// file.
class PauseHost : public Behaviour {
  AQ_COMPONENT(PauseHost)
 public:
  Ref<GameObject> PauseScreen;
  int pauses = 0, resumes = 0;
  void PausePress() {
    ++pauses;
    // The counter rises even when the scene gives no panel, since only the SetActive call depends
    // on the reference.
    if (GameObject* p = PauseScreen.Get()) p->SetActive(true);
  }
  void ResumePress() {
    ++resumes;
    if (GameObject* p = PauseScreen.Get()) p->SetActive(false);
  }
};
AQ_DEFINE_TYPE(PauseHost, Behaviour)
void PauseHost::Reflect(TypeBuilder<PauseHost>& t) {
  // These strings must match the ones in rules_ and in the scene text; a member renamed here alone
  // can no longer be found by the router.
  t.Field("PauseScreen", &PauseHost::PauseScreen)
      .Method("PausePress", &PauseHost::PausePress)
      .Method("ResumePress", &PauseHost::ResumePress);
}

class OwnPauseKey : public Behaviour {
  AQ_COMPONENT(OwnPauseKey)
};
AQ_DEFINE_TYPE(OwnPauseKey, Behaviour)
void OwnPauseKey::Reflect(TypeBuilder<OwnPauseKey>&) {}

class EscapeRouterTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterType<PauseHost>();
    RegisterType<OwnPauseKey>();
    rules_.toggles.push_back({"PauseHost", "PauseScreen", "PausePress", "ResumePress", true});
    rules_.selfHandled.push_back("OwnPauseKey");
  }
  EscapeRules rules_;
};

TEST_F(EscapeRouterTest, TogglesTheLevelsPausePanelThroughItsOperations) {
  WriteScene("Level", R"([{"name": "UI", "components": [{"type": "PauseHost", "PauseScreen": {"ref": "Pause"}}]},
                          {"name": "Pause", "active": false}])");
  StartEngine();
  ASSERT_TRUE(engine().Start("Level"));
  EscapeRouter router(world(), rules_);
  auto* host = world().FindObjectOfType<PauseHost>();
  ASSERT_NE(host, nullptr);
  // The scene starts "Pause" inactive, so the first press opens it. PausePress makes the panel
  // active, and that state is what turns the second press into ResumePress.
  EXPECT_EQ(router.Route(), "PauseHost.PausePress");
  EXPECT_EQ(router.Route(), "PauseHost.ResumePress");
  EXPECT_EQ(host->pauses, 1);
  EXPECT_EQ(host->resumes, 1);
  EXPECT_FALSE(router.TakeQuitRequest());

  // The panel is closed again here, so with time running this press would call PausePress a second
  // time.
  world().time.timeScale = 0;  // a result panel stopped time: no pause over it
  EXPECT_EQ(router.Route(), "");
  EXPECT_EQ(host->pauses, 1);
}

TEST_F(EscapeRouterTest, SelfHandledSceneKeepsEscapeOtherwiseQuitIsAsked) {
  WriteScene("Defence", R"([{"name": "Menu", "components": [{"type": "OwnPauseKey"}]}])");
  WriteScene("Plain", R"([{"name": "Nothing"}])");
  StartEngine();
  ASSERT_TRUE(engine().Start("Defence"));
  EscapeRouter router(world(), rules_);
  EXPECT_EQ(router.Route(), "");
  EXPECT_FALSE(router.TakeQuitRequest());

  // The router outlives the scene change, so its answer has to come from the components present
  // now, not from those present when it was built.
  ASSERT_TRUE(engine().scenes().LoadSceneNow("Plain"));
  EXPECT_EQ(router.Route(), "quit?");
  EXPECT_TRUE(router.TakeQuitRequest());
  EXPECT_FALSE(router.TakeQuitRequest()) << "asked once per press";
}

TEST_F(EscapeRouterTest, RulesFileShippedAndDamaged) {
  EscapeRules shipped = EscapeRules::Load(std::filesystem::path(AQ_ASSET_DIR) / "config" / "escape.json");
  ASSERT_EQ(shipped.toggles.size(), 2u);
  EXPECT_EQ(shipped.toggles[0].component, "InGameUIManager");
  EXPECT_EQ(shipped.toggles[0].open, "PausePress");
  EXPECT_EQ(shipped.toggles[1].panel, "Exit_Panel");

  const std::filesystem::path bad = assetDir_ / "escape.json";
  // The entry names no operations, so it is dropped, and the log gives the file and the index of
  // the entry.
  std::ofstream(bad) << R"({"toggles": [{"component": "PauseHost", "panel": "PauseScreen"}]})";
  EXPECT_TRUE(EscapeRules::Load(bad).toggles.empty());
  EXPECT_TRUE(LogSink::Contains(bad.string() + ": toggles[0]"));
}

}  // namespace
}  // namespace aq::test
