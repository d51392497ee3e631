// Named touch buttons: presses that last one frame, keys and UI elements that hold them,
// and blocked input.
#include "platform/input/touch_buttons.h"

#include <string>
#include <vector>

#include "platform/input/input_system.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Reads one named button every frame, as the gorilla reads its attack buttons.
class ButtonProbe : public Behaviour {
  AQ_COMPONENT(ButtonProbe)
  std::string button = "Attack1";
  // One entry is stored per Update, so the index in frames is the number of frames since the list
  // was last cleared.
  struct Frame {
    bool down, held, up;
  };
  std::vector<Frame> frames;
  void Update() override {
    frames.push_back(
        {TouchButtons::GetButtonDown(button), TouchButtons::GetButton(button), TouchButtons::GetButtonUp(button)});
  }
  // Counts the frames with a press edge. A button that stays held adds nothing after its first
  // frame.
  [[nodiscard]] int Downs() const {
    int n = 0;
    for (const Frame& f : frames) n += f.down ? 1 : 0;
    return n;
  }
};
AQ_DEFINE_TYPE(ButtonProbe, Behaviour)
void ButtonProbe::Reflect(TypeBuilder<ButtonProbe>& t) { t.Field("button", &ButtonProbe::button); }

// A canvas with one touch button, "Attack1", in a 100 x 100 square centred at (640, 360).
constexpr const char* kHud = R"([
  {"name": "Probe", "components": [{"type": "ButtonProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
   "children": [{"name": "Attack1", "components": [
     {"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"},
     {"type": "TouchButton", "buttonName": "Attack1"}]}]}])";

// Tests feed input between calls to Frames and then read what the probe recorded from inside the
// frame, which is where game code would see it.
class TouchButtonsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterType<ButtonProbe>();
    WriteScene("Hud", kHud);
    StartEngine();
    ASSERT_TRUE(engine().Start("Hud"));
    Frames(1);
    probe_ = world().Find("Probe")->GetComponent<ButtonProbe>();
    // The first frame has already been recorded. Dropping it makes index 0 the first frame after a
    // test's own input.
    probe_->frames.clear();
  }
  InputSystem& Input() { return *world().GetSystem<InputSystem>(); }
  // The world owns the component, so this pointer is good only while the scene is loaded.
  ButtonProbe* probe_ = nullptr;
};

TEST_F(TouchButtonsTest, APressIsDownAndHeldForExactlyOneFrame) {
  Input().PressButton("Attack1");
  // Three frames cover the whole life of a press: down and held, then up, then nothing.
  Frames(3);
  ASSERT_EQ(probe_->frames.size(), 3u);
  EXPECT_TRUE(probe_->frames[0].down && probe_->frames[0].held);
  EXPECT_FALSE(probe_->frames[1].down || probe_->frames[1].held) << "gone in the next frame";
  EXPECT_TRUE(probe_->frames[1].up);
  EXPECT_FALSE(probe_->frames[2].down || probe_->frames[2].held || probe_->frames[2].up);
  EXPECT_FALSE(TouchButtons::GetButtonDown("attack1")) << "names compare with case";
}

TEST_F(TouchButtonsTest, ConfiguredKeysHoldTheirButtons) {
  struct Case {
    KeyCode key;
    const char* button;
  };
  // L and Space share one button, which shows that a button may list several keys.
  for (const Case& c : {Case{KeyCode::J, "Attack1"}, Case{KeyCode::K, "Attack2"}, Case{KeyCode::L, "SpecialAttack"},
                        Case{KeyCode::Space, "SpecialAttack"}}) {
    // The same probe is pointed at the next button, and its list is emptied so that the indexes
    // below start from 0 for every case.
    probe_->button = c.button;
    probe_->frames.clear();
    Input().KeyDown(c.key);
    Frames(3);
    Input().KeyUp(c.key);
    Frames(1);
    // Three frames with the key down and one after its release make four entries: the edge in 0,
    // still held in 2, let go in 3.
    ASSERT_EQ(probe_->frames.size(), 4u);
    EXPECT_EQ(probe_->Downs(), 1) << c.button << ": one press while the key is held";
    EXPECT_TRUE(probe_->frames[2].held) << c.button;
    EXPECT_TRUE(probe_->frames[3].up && !probe_->frames[3].held) << c.button;
  }
}

TEST_F(TouchButtonsTest, AFingerOnTheElementHoldsItUntilLiftedOrHidden) {
  // The number is the pointer's id. It has to match between press and release, and each new touch
  // here takes a fresh one.
  Input().PointerDown(3, {640, 360});
  Frames(2);
  Input().PointerUp(3, {640, 360});
  Frames(1);
  ASSERT_EQ(probe_->frames.size(), 3u);
  EXPECT_TRUE(probe_->frames[0].down);
  EXPECT_TRUE(probe_->frames[1].held && !probe_->frames[1].down);
  EXPECT_TRUE(probe_->frames[2].up);

  // A tap that begins and ends between two frames is still a press.
  probe_->frames.clear();
  // No frame runs while the finger is down, so reading only the current state at the frame would
  // miss the tap. The press has to be remembered until the frame.
  Input().PointerDown(4, {650, 350});
  Input().PointerUp(4, {650, 350});
  Frames(1);
  EXPECT_EQ(probe_->Downs(), 1);

  // A press beside the element reaches nothing.
  probe_->frames.clear();
  // The element covers 590 to 690 across and 310 to 410 down, so this point is well outside it.
  Input().PointerDown(5, {100, 100});
  Frames(1);
  Input().PointerUp(5, {100, 100});
  EXPECT_EQ(probe_->Downs(), 0);

  // Hiding the element under the finger lets go of the button.
  probe_->frames.clear();
  // This finger is never lifted, so the release seen in the second frame can only come from the
  // element being hidden.
  Input().PointerDown(6, {640, 360});
  Frames(1);
  world().Find("Canvas/Attack1")->SetActive(false);
  Frames(1);
  ASSERT_EQ(probe_->frames.size(), 2u);
  EXPECT_TRUE(probe_->frames[0].held);
  EXPECT_TRUE(!probe_->frames[1].held && probe_->frames[1].up);
}

TEST_F(TouchButtonsTest, BlockedInputLetsGoAndReadsNothing) {
  Input().KeyDown(KeyCode::J);
  Frames(1);
  EXPECT_TRUE(probe_->frames.back().held);
  // Key J is still down at this point. Blocking has to let go of it as well as ignore the press
  // and the touch that follow.
  Input().SetBlocked(true);
  Input().PressButton("Attack1");
  Input().PointerDown(1, {640, 360});
  Frames(2);
  EXPECT_FALSE(probe_->frames[1].held || probe_->frames[1].down);
  EXPECT_FALSE(probe_->frames[2].held || probe_->frames[2].down);
  // Key and finger are released while input is still blocked, so nothing is left held and the down
  // edge seen afterwards comes from the new press alone.
  Input().PointerUp(1, {640, 360});
  Input().KeyUp(KeyCode::J);
  Input().SetBlocked(false);
  Input().PressButton("Attack1");
  Frames(1);
  EXPECT_TRUE(probe_->frames.back().down) << "input flows again once unblocked";
}

}  // namespace
}  // namespace aq::test
