// The on-screen joystick: finger drags, keys and scripts, moving and turning its target,
// its events, and the hooks that let a game refuse drags and act on release.
#include "platform/input/joystick.h"

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/input/input_system.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// One list is shared by MoveListener and RuledJoystick, so the order between the bound calls and
// the release hook can be checked. It outlives a test, which is why SetUp clears it.
std::vector<std::string>& Events() {
  static std::vector<std::string> e;
  return e;
}

// Receives the joystick's bound move-start and move-end calls.
class MoveListener : public Behaviour {
  AQ_COMPONENT(MoveListener)
  void MoveStart() { Events().push_back("MoveStart"); }
  void MoveStop() { Events().push_back("MoveStop"); }
};
AQ_DEFINE_TYPE(MoveListener, Behaviour)
void MoveListener::Reflect(TypeBuilder<MoveListener>& t) {
  // These names must match the "method" strings in Scene, which binds the joystick's events by
  // name.
  t.Method("MoveStart", &MoveListener::MoveStart).Method("MoveStop", &MoveListener::MoveStop);
}

// A joystick with a game's rules: drags are refused while busy, the release is noted first.
class RuledJoystick : public Joystick {
  AQ_COMPONENT(RuledJoystick)
  bool busy = false;

 protected:
  // The log line is written only for an accepted drag, so its presence or absence tells the test
  // which way the hook went.
  bool AcceptDrag() override {
    if (busy) return false;
    Log("IsWalk Runnung");
    return true;
  }
  void OnRelease() override { Events().push_back("Release"); }
};
AQ_DEFINE_TYPE(RuledJoystick, Joystick)
void RuledJoystick::Reflect(TypeBuilder<RuledJoystick>& t) { t.Field("busy", &RuledJoystick::busy); }

// The stick's area: 200 x 200 pixels centred at (240, 560) on a 1280 x 720 screen.
std::string Scene(const std::string& type, const std::string& extra) {
  // The text of extra is pasted after the last joystick field, so it must be empty or begin with a
  // comma. A turnRate of 0 is added only when extra does not name one, which avoids a duplicate
  // key. The stick's centre follows from the offset (-400, -200), y up, from the screen centre
  // (640, 360): 640 - 400 = 240 across and 360 + 200 = 560 down.
  return R"([
    {"name": "Gorilla", "components": [{"type": "MoveListener"}]},
    {"name": "Camera", "transform": {"rotation": [0, 90, 0]}},
    {"name": "Canvas", "components": [{"type": "Canvas"}],
     "children": [{"name": "Stick", "components": [
       {"type": "RectTransform", "anchoredPosition": [-400, -200], "sizeDelta": [200, 200]}, {"type": "Image"},
       {"type": ")" +
         type + R"(", "thumb": {"ref": "Canvas/Stick/Thumb", "component": "RectTransform"},
        "target": {"ref": "Gorilla"}, "moveSpeed": 6,)" +
         std::string(extra.find("\"turnRate\"") == std::string::npos ? R"("turnRate": 0,)" : "") + R"(
        "onMoveStart": [{"target": {"ref": "Gorilla"}, "component": "MoveListener", "method": "MoveStart"}],
        "onMoveEnd": [{"target": {"ref": "Gorilla"}, "component": "MoveListener", "method": "MoveStop"}])" +
         extra + R"(}],
       "children": [{"name": "Thumb", "components": [{"type": "RectTransform", "sizeDelta": [60, 60]}]}]}]}])";
}

class JoystickTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterType<MoveListener>();
    RegisterType<RuledJoystick>();
    Events().clear();
  }
  // Call once at the start of a test, before using the pointers below. The scene is written before
  // the engine starts, and one frame runs before the lookups. A failed ASSERT leaves only Boot, so
  // the pointers would then still be null.
  void Boot(const std::string& type = "Joystick", const std::string& extra = "") {
    WriteScene("Level", Scene(type, extra));
    StartEngine();
    ASSERT_TRUE(engine().Start("Level"));
    Frames(1);
    // Looking up the base type also finds a RuledJoystick, so one fixture serves both.
    stick_ = world().Find("Canvas/Stick")->GetComponent<Joystick>();
    thumb_ = world().Find("Canvas/Stick/Thumb")->GetComponent<RectTransform>();
    gorilla_ = world().Find("Gorilla")->transform();
  }
  InputSystem& Input() { return *world().GetSystem<InputSystem>(); }
  Joystick* stick_ = nullptr;
  RectTransform* thumb_ = nullptr;
  Transform* gorilla_ = nullptr;
};

// The tolerance leaves room for rounding that builds up over as many as 60 frame steps.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3) << what;
}

TEST_F(JoystickTest, AFingerDragsTheThumbAndWalksTheTargetUntilLifted) {
  Boot();
  Input().PointerDown(1, {240, 560});
  Frames(1);
  // The touch alone starts the move, even though the value is still zero.
  EXPECT_EQ(Events(), std::vector<std::string>{"MoveStart"});
  EXPECT_TRUE(stick_->IsHeld());
  EXPECT_EQ(stick_->value(), Vector2(0)) << "the centre is inside the dead zone";

  Input().PointerMove(1, {240, 510});  // half way up
  Frames(1);
  // Screen y grows downwards, so going from 560 to 510 is 50 pixels up; over the 100 pixel radius
  // that is 0.5.
  EXPECT_NEAR(stick_->Vertical(), 0.5f, 1e-4);
  EXPECT_NEAR(thumb_->anchoredPosition.y, 50.0f, 1e-3);

  Input().PointerMove(1, {540, 560});  // far beyond the right edge
  Frames(1);
  // The finger is 540 - 240 = 300 pixels out, three times the radius, so the value stops at 1 and
  // the thumb at 100.
  EXPECT_NEAR(stick_->Horizontal(), 1.0f, 1e-4) << "clamped to the rim";
  EXPECT_NEAR(thumb_->anchoredPosition.x, 100.0f, 1e-3);

  // Sampled here because the target has already moved in the frames above. From this point 60
  // frames make one second, and at moveSpeed 6 that is 6 units.
  const Vector3 before = gorilla_->position();
  Frames(60);
  ExpectNear(gorilla_->position() - before, {6, 0, 0}, "one second at full tilt to the right");
  ExpectNear(gorilla_->forward(), {1, 0, 0}, "faces where it walks");

  Input().PointerUp(1, {540, 560});
  Frames(1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"MoveStart", "MoveStop"}));
  EXPECT_FALSE(stick_->IsHeld());
  EXPECT_EQ(stick_->value(), Vector2(0));
  EXPECT_EQ(thumb_->anchoredPosition, Vector2(0));
  // Sampled after the release frame, so only movement after letting go would show up as a
  // difference.
  const Vector3 rest = gorilla_->position();
  Frames(10);
  ExpectNear(gorilla_->position(), rest, "at rest once let go");
}

TEST_F(JoystickTest, RefusedDragsLeaveTheThumbAndReleaseRunsTheHookFirst) {
  Boot("RuledJoystick");
  auto* ruled = static_cast<RuledJoystick*>(stick_);
  Input().PointerDown(1, {240, 560});
  // The press and the drag arrive before the same frame, and both must count: 560 - 460 = 100
  // pixels up is full tilt.
  Input().PointerMove(1, {240, 460});
  Frames(1);
  EXPECT_NEAR(stick_->Vertical(), 1.0f, 1e-4);
  EXPECT_TRUE(LogSink::Contains("IsWalk Runnung"));

  ruled->busy = true;
  // Removes the line logged by the accepted drag; otherwise the check for its absence below would
  // fail.
  LogSink::Clear();
  Input().PointerMove(1, {340, 560});
  Frames(1);
  // The drag to (340, 560) would have meant full right; the stick keeps its old upward value
  // instead.
  EXPECT_NEAR(stick_->Vertical(), 1.0f, 1e-4) << "a refused drag changes nothing";
  EXPECT_NEAR(thumb_->anchoredPosition.y, 100.0f, 1e-3);
  EXPECT_EQ(stick_->refusedDrags(), 1);
  EXPECT_FALSE(LogSink::Contains("IsWalk Runnung"));

  Input().PointerUp(1, {340, 560});
  Frames(1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"MoveStart", "Release", "MoveStop"}))
      << "the game's release step runs before the joystick's own";
}

TEST_F(JoystickTest, KeysAndScriptsDriveTheStickRelativeToTheCamera) {
  Boot("Joystick", R"(, "cameraTransform": {"ref": "Camera"})");
  Input().KeyDown(KeyCode::W);
  Frames(30);
  EXPECT_EQ(Events(), std::vector<std::string>{"MoveStart"}) << "one start for the whole hold";
  EXPECT_NEAR(stick_->Vertical(), 1.0f, 1e-4);
  // 30 frames are half a second, and 0.5 * 6 = 3 units. The camera is turned 90 degrees about y,
  // so its heading is +X.
  ExpectNear(gorilla_->position(), {3, 0, 0}, "up walks along the camera's heading (+X)");
  Input().KeyUp(KeyCode::W);
  Frames(1);
  EXPECT_EQ(Events().back(), "MoveStop");

  // A script holds the stick over the keys; a finger takes over without a second start.
  Events().clear();
  Input().HoldJoystick({-1, 0});
  Frames(1);
  EXPECT_NEAR(stick_->Horizontal(), -1.0f, 1e-4);
  // The finger lands 100 pixels above the centre while the script still holds left, so a vertical
  // of 1 can only come from the finger.
  Input().PointerDown(2, {240, 460});
  Frames(1);
  EXPECT_NEAR(stick_->Vertical(), 1.0f, 1e-4) << "the finger wins";
  // Both holds end before the next frame, so the stick goes straight to rest and MoveStop is heard
  // once.
  Input().PointerUp(2, {240, 460});
  Input().ReleaseJoystick();
  Frames(2);
  EXPECT_EQ(Events(), (std::vector<std::string>{"MoveStart", "MoveStop"}));
}

TEST_F(JoystickTest, SteerModeTurnsWithTheHorizontalAndWalksForward) {
  // Naming turnRate here keeps Scene from adding its own value of 0.
  Boot("Joystick", R"(, "moveMode": "Steer", "turnRate": 90)");
  Input().HoldJoystick({1, 0});
  // 60 frames at 90 degrees per second turn the target from +Z to +X.
  Frames(60);
  ExpectNear(gorilla_->forward(), {1, 0, 0}, "a quarter turn to the right in one second");
  ExpectNear(gorilla_->position(), {0, 0, 0}, "turning alone does not walk");
  // With no horizontal part the heading stays at +X, so half a second at speed 6 adds 3 units
  // along x.
  Input().HoldJoystick({0, 1});
  Frames(30);
  ExpectNear(gorilla_->position(), {3, 0, 0}, "walks along its own heading");
}

}  // namespace
}  // namespace aq::test
