// Pointer enter, leave and press on 3D colliders, seen through the main camera.
#include <string>
#include <vector>

#include "platform/input/input_system.h"
#include "platform/physics/colliders.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

std::vector<std::string> g_heard;

class PointerProbe : public Behaviour {
  AQ_COMPONENT(PointerProbe)
  void OnMouseEnter() override { g_heard.push_back(gameObject()->name + ".Enter"); }
  void OnMouseExit() override { g_heard.push_back(gameObject()->name + ".Exit"); }
  void OnMouseDown() override { g_heard.push_back(gameObject()->name + ".Down"); }
};
AQ_DEFINE_TYPE(PointerProbe, Behaviour)
void PointerProbe::Reflect(TypeBuilder<PointerProbe>&) {}

class ColliderPointerEventsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterType<PointerProbe>();
    g_heard.clear();
    // The camera looks along +Z at a node straight ahead; the screen is 1280x720.
    WriteScene("S", R"([
      {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
       "components": [{"type": "Camera"}]},
      {"name": "Node", "components": [{"type": "BoxCollider", "size": [2, 2, 2]}, {"type": "PointerProbe"}]}])");
    StartEngine();
    ASSERT_TRUE(engine().Start("S"));
    Frames(1);
  }
  InputSystem& Input() { return *world().GetSystem<InputSystem>(); }
};

TEST_F(ColliderPointerEventsTest, EnterLeaveAndPressReachTheColliderBehaviours) {
  const Vector2 centre{640, 360}, corner{5, 5};
  Input().MouseMove(centre);
  Frames(2);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"Node.Enter"})) << "once, however long it stays";
  Input().PointerDown(InputSystem::kMousePointer, centre);
  Frames(1);
  Input().PointerUp(InputSystem::kMousePointer, centre);
  Frames(1);
  Input().MouseMove(corner);
  Frames(1);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"Node.Enter", "Node.Down", "Node.Exit"}));

  // A press away from it says nothing; a collider that goes while pointed at says goodbye.
  g_heard.clear();
  Input().PointerDown(InputSystem::kMousePointer, corner);
  Frames(1);
  Input().PointerUp(InputSystem::kMousePointer, corner);
  Input().MouseMove(centre);
  Frames(1);
  world().Find("Node")->GetComponent<BoxCollider>()->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"Node.Enter", "Node.Exit"}));
}

}  // namespace
}  // namespace aq::test
