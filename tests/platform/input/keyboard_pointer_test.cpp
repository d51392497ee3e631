// Keyboard, mouse and gamepad reads: axes with their easing, keys held and pressed this
// frame, configured buttons, button clicks through the pointer, and the input file.
#include <fstream>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/input_config.h"
#include "platform/input/input_system.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Counts its presses; the target of a button binding.
class PressCounter : public Behaviour {
  AQ_COMPONENT(PressCounter)
  int presses = 0;
  void Hit() { ++presses; }
};
AQ_DEFINE_TYPE(PressCounter, Behaviour)
void PressCounter::Reflect(TypeBuilder<PressCounter>& t) {
  // The scene text in Boot names this method as a string, so "Hit" has to be spelt the same here
  // and in the button's onClick entry.
  t.Field("presses", &PressCounter::presses).Method("Hit", &PressCounter::Hit);
}

// Each test calls Boot first, feeds raw events through In(), runs frames so that the engine takes
// them in, and then reads the result through the static Input calls.
class KeyboardPointerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The type is registered before Boot starts the scene, because the scene asks for
    // "PressCounter" by name.
    RegisterType<PressCounter>();
  }
  // The button is 200 x 80 and given no position. The pointer test presses it at (640, 360), so it
  // relies on the button lying around that point.
  void Boot() {
    WriteScene("A", R"([
      {"name": "Counter", "components": [{"type": "PressCounter"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}],
       "children": [{"name": "Play", "components": [
         {"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Image"},
         {"type": "Button",
          "onClick": [{"target": {"ref": "Counter"}, "component": "PressCounter", "method": "Hit"}]}]}]}])");
    StartEngine();
    ASSERT_TRUE(engine().Start("A"));
    Frames(1);
  }
  // The system is dereferenced without a check, so this may be called only once Boot has started
  // the engine.
  InputSystem& In() { return *world().GetSystem<InputSystem>(); }
};

TEST_F(KeyboardPointerTest, KeyAxesEaseTowardTheirKeysAndSnapBack) {
  Boot();
  In().KeyDown(KeyCode::D);
  Frames(10);  // 1/6 s at the default sensitivity of 3 per second
  // Ten frames of 1/60 s at 3 per second give 10 / 60 * 3 = 0.5. The raw axis skips the easing and
  // is at 1 already.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
  // Forty frames in all would add up to 2.0 at that rate, so an exact 1.0 also shows that the
  // value stops at the end of its range.
  Frames(30);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);

  // The opposite key jumps to 0 first, then eases the other way.
  In().KeyUp(KeyCode::D);
  In().KeyDown(KeyCode::LeftArrow);
  Frames(1);
  // One frame from 0 is 1 / 60 * 3 = 0.05 toward the negative side. Without the jump to 0, the
  // value would still be near 0.95 here.
  EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-3);
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
  In().KeyUp(KeyCode::LeftArrow);
  Frames(60);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);

  // A stick reads as it is, past its dead zone.
  In().GamepadAxisMoved(GamepadAxis::LeftY, 0.6f);
  // The 0.1 lies inside the dead zone and reads as 0, while the 0.6 comes through unscaled and
  // without easing, after a single frame.
  In().GamepadAxisMoved(GamepadAxis::LeftX, 0.1f);
  Frames(1);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.6f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("No Such Axis"), 0.0f);
}

TEST_F(KeyboardPointerTest, KeysArePressedInOneFrameAndHeldUntilReleased) {
  Boot();
  In().KeyDown(KeyCode::Escape);
  // The press is fed in before the frame, and the "down" reading still holds after it. It is the
  // next frame that clears it.
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::GetButtonDown("Pause"));
  Frames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetButtonDown("Pause"));
  // A release has its own edge: GetKeyUp turns true in the same frame in which GetKey turns false.
  In().KeyUp(KeyCode::Escape);
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

  In().GamepadButtonChanged(GamepadButton::RightShoulder, true);
  Frames(1);
  EXPECT_TRUE(Input::GetButton("Fire1"));
  // No release event is sent for the shoulder button, so ReleaseAll alone has to let go of it.
  In().ReleaseAll();
  Frames(1);
  EXPECT_FALSE(Input::GetButton("Fire1"));
}

TEST_F(KeyboardPointerTest, TheMouseMovesScrollsAndClicksButtonsOnRelease) {
  Boot();
  auto* counter = world().Find("Counter")->GetComponent<PressCounter>();
  // This move gets a frame of its own, so the movement measured next starts from (100, 100) and
  // not from wherever the pointer was before.
  In().MouseMove({100, 100});
  Frames(1);
  In().MouseMove({130, 80});
  In().MouseWheel(2);
  Frames(1);
  // The pointer went 30 to the right and 20 up, and the wheel turned by 2. All three axes scale by
  // 0.1, which gives 3.0, 2.0 and 0.2. Screen y grows downward, so the vertical sign is flipped.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 2.0f) << "moving up the screen is positive";
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  EXPECT_EQ(Input::mousePosition(), Vector2(130, 80));

  // Press and release over the button: one click, on release.
  In().PointerDown(InputSystem::kMousePointer, {640, 360});
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetButton("Fire1"));
  EXPECT_EQ(counter->presses, 0);
  In().PointerUp(InputSystem::kMousePointer, {650, 370});
  Frames(1);
  EXPECT_EQ(counter->presses, 1);

  // A press that slides off the button before it ends clicks nothing.
  In().PointerDown(7, {640, 360});
  In().PointerMove(7, {100, 600});
  In().PointerUp(7, {100, 600});
  Frames(1);
  EXPECT_EQ(counter->presses, 1);
}

TEST_F(KeyboardPointerTest, TheInputFileReplacesSectionsAndABrokenOneKeepsTheDefaults) {
  std::string error;
  auto v = ParseJson(R"({"touchButtons": {"Attack1": {"keys": ["Q"], "gamepad": ["A"]}},
                         "joystick": {"up": ["I"]}})");
  ASSERT_TRUE(v);
  auto config = InputConfig::FromValue(*v, &error);
  ASSERT_TRUE(config) << error;
  ASSERT_EQ(config->touchButtons.size(), 1u) << "the section replaces the default one";
  EXPECT_EQ(config->touchButtons.at("Attack1").keys, std::vector<KeyCode>{KeyCode::Q});
  // The joystick section merges entry by entry, so "up" changes while "down" keeps its default
  // keys. The touchButtons section is replaced as a whole.
  EXPECT_EQ(config->stickUp, std::vector<KeyCode>{KeyCode::I});
  EXPECT_EQ(config->stickDown, (std::vector<KeyCode>{KeyCode::S, KeyCode::DownArrow})) << "unnamed entries stay";
  EXPECT_TRUE(config->FindAxis("Mouse ScrollWheel")) << "sections not in the file stay";

  // Each json is well formed and fails only when read as settings. The where text is the path that
  // the error must name.
  struct Broken {
    const char* json;
    const char* where;
  };
  for (const Broken& b : {Broken{R"({"touchButtons": {"Attack1": {"keys": ["Jay"]}}})", "touchButtons.Attack1.keys[0]"},
                          Broken{R"({"axes": {"Horizontal": {"gamepad": "Stick"}}})", "axes.Horizontal.gamepad"},
                          Broken{R"({"buttonz": {}})", "buttonz"}}) {
    // Clearing the text keeps the message of an earlier case from satisfying the search below.
    error.clear();
    auto parsed = ParseJson(b.json);
    ASSERT_TRUE(parsed);
    EXPECT_FALSE(InputConfig::FromValue(*parsed, &error));
    EXPECT_NE(error.find(b.where), std::string::npos) << error;
  }

  const auto file = assetDir_ / "input.json";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before Load opens it.
  std::ofstream(file) << R"({"touchButtons": {"Attack1": {"keys": ["NotAKey"]}}})";
  // The checks below look at the last log line, so older lines are dropped first.
  LogSink::Clear();
  const InputConfig loaded = InputConfig::Load(file);
  // FromValue returns nothing for a bad key name, but Load still hands back a usable
  // configuration: Attack1 has its default key J, and the problem goes to the log as an error.
  EXPECT_EQ(loaded.touchButtons.at("Attack1").keys, std::vector<KeyCode>{KeyCode::J});
  ASSERT_FALSE(LogSink::Lines().empty());
  EXPECT_TRUE(LogSink::Lines().back().isError);
  EXPECT_NE(LogSink::Lines().back().text.find("NotAKey"), std::string::npos);
}

// A change to the default touch buttons, the stick's up keys or the number of axes has to be made
// in the shipped file too, or this test fails. Other settings are not compared.
TEST(ShippedInputFile, ReadsCleanAndMatchesTheDefaults) {
  std::string error;
  auto v = ReadJsonFile(std::string(AQ_ASSET_DIR) + "/config/input.json", &error);
  ASSERT_TRUE(v) << error;
  auto config = InputConfig::FromValue(*v, &error);
  ASSERT_TRUE(config) << error;
  const InputConfig defaults = InputConfig::Defaults();
  EXPECT_EQ(config->touchButtons.size(), defaults.touchButtons.size());
  for (const auto& [name, binding] : defaults.touchButtons) {
    // This stops the test with the button's name before at() can throw for a missing entry.
    ASSERT_TRUE(config->touchButtons.contains(name)) << name;
    EXPECT_EQ(config->touchButtons.at(name).keys, binding.keys) << name;
  }
  EXPECT_EQ(config->stickUp, defaults.stickUp);
  EXPECT_EQ(config->axes.size(), defaults.axes.size());
}

}  // namespace
}  // namespace aq::test
