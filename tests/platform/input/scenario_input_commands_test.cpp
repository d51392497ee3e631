// The engine's scenario commands, run as a script would run them: press, joystick and
// expect sound.

#include "app/scenario_script.h"
#include "platform/audio/sound_player.h"
#include "platform/input/joystick.h"
#include "platform/input/touch_buttons.h"
#include "support/engine_fixture.h"
#include "support/script_runner.h"

namespace aq::test {
namespace {

// Counts the frames in which the named button read as pressed and held.
class PressTally : public Behaviour {
  AQ_COMPONENT(PressTally)
  int downs = 0;
  int heldFrames = 0;
  void Update() override {
    // Both counters grow by at most one in each Update, so they count frames and not events.
    downs += TouchButtons::GetButtonDown("Attack2") ? 1 : 0;
    heldFrames += TouchButtons::GetButton("Attack2") ? 1 : 0;
  }
};
AQ_DEFINE_TYPE(PressTally, Behaviour)
void PressTally::Reflect(TypeBuilder<PressTally>& t) {
  t.Field("downs", &PressTally::downs).Field("heldFrames", &PressTally::heldFrames);
}

// Every test starts with scene "A" already running, and its script acts on that live engine, so
// the world can be inspected after Run returns.
class ScenarioInputCommandsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterType<PressTally>();
    // The scripts below rely on this call for their commands, so it comes before the first Run.
    RegisterCoreScenarioCommands();
    WriteScene("A", R"([
      {"name": "Sound", "components": [{"type": "SoundPlayer"}]},
      {"name": "Tally", "components": [{"type": "PressTally"}]},
      {"name": "Walker"},
      {"name": "Stick", "components": [{"type": "Joystick", "target": {"ref": "Walker"}, "moveSpeed": 2,
        "onMoveStart": [{"target": {"ref": "Sound"}, "component": "SoundPlayer", "method": "PlaySound",
                         "argument": "Button_Click"}]}]}])");
    StartEngine();
    EXPECT_TRUE(engine().Start("A"));
  }
  // Runs script text: the exit code (-1 when it does not load); out_ keeps the output.
  int Run(const std::string& text) { return RunScriptText(engine(), assetDir_, text, &out_); }

  std::string out_;
};

TEST_F(ScenarioInputCommandsTest, PressHoldsTheButtonForOneFrameThatRuns) {
  // Each press takes a frame of its own. Were both to land in the same frame, the tally would read
  // 1. The wait gives a press time to linger, so heldFrames would exceed 2 if it did.
  EXPECT_EQ(Run("press Attack2\npress Attack2\nwait 0.5\n"), 0) << out_;
  auto* tally = world().Find("Tally")->GetComponent<PressTally>();
  EXPECT_EQ(tally->downs, 2);
  EXPECT_EQ(tally->heldFrames, 2);
}

TEST_F(ScenarioInputCommandsTest, JoystickHoldsForTheSecondsThenLetsGo) {
  // The arguments are the stick's x and y, then the seconds. At 60 frames per second 1.5 s is 90
  // frames, and 1.5 * 2 = 3 units. Stick y moves the target along world z, and starting to move
  // plays the sound that the next line expects.
  EXPECT_EQ(Run("joystick 0 1 1.5\nexpect sound Button_Click\n"), 0) << out_;
  const Vector3 p = world().Find("Walker")->transform()->position();
  EXPECT_NEAR(p.z, 3.0f, 1e-3) << "90 frames at 2 units per second";
  EXPECT_FALSE(world().Find("Stick")->GetComponent<Joystick>()->IsHeld());
}

TEST_F(ScenarioInputCommandsTest, ExpectSoundFailsForASoundNotPlayed) {
  // The exit code tells the two kinds of failure apart: 1 is an expectation that did not hold, 2
  // is a line that cannot be run, such as one with a bad or missing argument.
  EXPECT_EQ(Run("expect sound Blast\n"), 1);
  EXPECT_NE(out_.find("line 1: expected sound \"Blast\" played"), std::string::npos) << out_;
  EXPECT_EQ(Run("joystick 2 0 1\n"), 2) << "a stick outside -1..1 is a bad line";
  EXPECT_EQ(Run("press\n"), 2);
}

}  // namespace
}  // namespace aq::test
