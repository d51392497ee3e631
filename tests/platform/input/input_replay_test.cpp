// Recorded input lines: every input call is written as a line that plays back to the
// same call (same floats, names with spaces), and a recorded press reaches the game.
#include <string>
#include <vector>

#include "platform/input/input_system.h"
#include "platform/input/touch_buttons.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

class InputReplayTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    WriteScene("Empty", R"([{"name": "Nothing"}])");
    StartEngine();
    ASSERT_TRUE(engine().Start("Empty"));
    Frames(1);
  }
  InputSystem& Input() { return *world().GetSystem<InputSystem>(); }
};

// Live calls are recorded into first, then each line is played back while recording into second.
// Equal lists show that a line survives being parsed and written again.
TEST_F(InputReplayTest, EveryCallPlaysBackToTheSameLine) {
  std::vector<std::string> first, second;
  auto record = [&](std::vector<std::string>& into) {
    // The recorder keeps a reference to the vector, so it must be replaced or removed before that
    // vector goes out of scope.
    Input().SetRecorder([&into](const std::string& line) { into.push_back(line); });
  };
  record(first);
  // Values such as 0.1 and 1e-7 exercise how floats are written as text, and the name with a space
  // below exercises how names are parsed.
  Input().PointerDown(InputSystem::kMousePointer, {640.25f, 0.1f});
  Input().PointerMove(3, {1e-7f, 719.9f});
  Input().PointerUp(InputSystem::kMousePointer, {640.25f, 0.1f});
  Input().MouseButton(1, true);
  Input().MouseWheel(-2.5f);
  Input().KeyDown(KeyCode::Space);
  Input().GamepadAxisMoved(GamepadAxis::LeftX, 0.333333f);
  Input().PressButton("Special Attack");
  Input().SetTouchButton("Attack1", true);
  Input().HoldJoystick({-0.7f, 1.0f});
  Input().ReleaseJoystick();
  Input().HoldButton("Fire1", true);
  Input().HoldAxis("Horizontal", 0.1f);
  Input().ReleaseAxis("Horizontal");
  Input().ReleaseAll();
  // Fifteen calls give fifteen lines, so a call such as ReleaseAll is written once and not also as
  // the releases it stands for.
  ASSERT_EQ(first.size(), 15u);

  record(second);
  for (const std::string& line : first) EXPECT_TRUE(Input().ApplyRecorded(line)) << line;
  Input().SetRecorder({});
  EXPECT_EQ(second, first);
}

TEST_F(InputReplayTest, ARecordedPressReachesTheGameAndNothingElseIsRecordedWithoutARecorder) {
  std::vector<std::string> lines;
  Input().SetRecorder([&lines](const std::string& line) { lines.push_back(line); });
  Input().PressButton("Attack1");
  Input().SetRecorder({});
  Input().PressButton("Attack2");
  ASSERT_EQ(lines.size(), 1u);
  // Gives the live presses two frames to pass before the recorded one is played back.
  Frames(2);

  ASSERT_TRUE(Input().ApplyRecorded(lines[0]));
  Frames(1);
  EXPECT_TRUE(TouchButtons::GetButton("Attack1"));
}

TEST_F(InputReplayTest, LinesThatAreNoRecordedCallAreRefused) {
  // Covers an empty line, an unknown word, missing or non-numeric arguments, a number too large
  // for a float (1e999) and a missing name.
  for (const char* line : {"", "jump", "stick 1", "stick x y", "event 99 0 0 0 0 0", "event 0 0 1e999 0 0 0",
                           "hold-axis nan? Horizontal", "hold-button"})
    EXPECT_FALSE(Input().ApplyRecorded(line)) << '"' << line << '"';
}

}  // namespace
}  // namespace aq::test
