// Escape pauses a level in play and resumes it; a level with a result ignores it.
#include "level/flow/in_game_ui_manager.h"
#include "level/flow/pause_key.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Sends Escape through InputSystem to a level object carrying both InGameUIManager and PauseKey,
// then checks the pause panel and the time scale. SetUp leaves 100 seconds on the clock, so the
// level does not time out by itself. Escape runs a frame after the press and another after the
// release, so a second call counts as a new press.
class PauseKeyTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    StartEngine();
    GameObject* go = world().CreateGameObject("Level Manager");
    pause = world().CreateGameObject("PauseScreen");
    pause->SetActive(false);
    level = go->AddComponent<InGameUIManager>();
    level->PauseScreen = pause;
    level->TimeValue = 100;
    go->AddComponent<PauseKey>();
    Frames(1);
  }
  void Escape() {
    InputSystem::Current()->KeyDown(KeyCode::Escape);
    Frames(1);
    InputSystem::Current()->KeyUp(KeyCode::Escape);
    Frames(1);
  }
  InGameUIManager* level = nullptr;
  GameObject* pause = nullptr;
};

TEST_F(PauseKeyTest, EscapeTogglesThePausePanelAndTheTime) {
  Escape();
  EXPECT_TRUE(pause->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  Escape();
  EXPECT_FALSE(pause->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PauseKeyTest, ALevelWithAResultIgnoresEscape) {
  // Less than one frame of 1/60 s, so the time runs out at once.
  level->TimeValue = 0.01f;
  Frames(2);
  ASSERT_TRUE(level->HasFailed());
  Escape();
  EXPECT_FALSE(pause->activeSelf());
}

}  // namespace
}  // namespace aq::test
