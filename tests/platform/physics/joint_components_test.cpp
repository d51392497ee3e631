// Joint components on game objects: scene data joins limbs that then fall as one, copies
// of a template join their own limbs, and a joint whose body goes or is rebuilt stays safe.
#include <algorithm>

#include "platform/core/log.h"
#include "platform/physics/joints.h"
#include "platform/scene/scene_system.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// A two-part figure: an upper bar, and a lower bar hanging from it by a ball joint at the
// point where they meet, pushed sideways so an unjoined pair would part at once.
constexpr const char* kFigure = R"({"name": "Figure", "children": [
  {"name": "Upper", "transform": {"position": [0, 3, 0]},
   "components": [{"type": "BoxCollider", "size": [0.3, 1, 0.3]}, {"type": "Rigidbody", "mass": 2}]},
  {"name": "Lower", "transform": {"position": [0, 2, 0]},
   "components": [{"type": "BoxCollider", "size": [0.3, 1, 0.3]}, {"type": "Rigidbody", "mass": 1},
                  {"type": "BallJoint", "connectedBody": {"ref": "Figure/Upper"}, "anchor": [0, 0.5, 0],
                   "axis": [0, -1, 0], "swingLimit": 60, "twistLimit": 20}]}]})";

class JointComponentsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    WriteAsset("templates", "Figure", kFigure);
    WriteScene("J", R"([{"name": "Ground", "transform": {"position": [0, -0.5, 0]},
                         "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]}])");
    StartEngine();
    ASSERT_TRUE(engine().Start("J"));
  }

  GameObject* Spawn(Vector3 at) {
    GameObject* go = world().GetSystem<SceneSystem>()->InstantiateTemplate("Figure", at, Math::Identity());
    if (go) Push(go);
    return go;
  }
  static GameObject* Part(GameObject* figure, const char* name) {
    for (Transform* t : figure->transform()->children())
      if (t->gameObject()->name == name) return t->gameObject();
    return nullptr;
  }
  static void Push(GameObject* figure) {
    Part(figure, "Lower")->GetComponent<Rigidbody>()->AddForce({6, 2, 0}, ForceMode::VelocityChange);
    Part(figure, "Upper")->GetComponent<Rigidbody>()->AddForce({-3, 0, 2}, ForceMode::VelocityChange);
  }
  // Distance between where the joint holds on each part.
  static float Gap(GameObject* figure) {
    GameObject* lower = Part(figure, "Lower");
    auto* joint = lower->GetComponent<BallJoint>();
    GameObject* upper = joint->connectedBody ? joint->connectedBody->gameObject() : Part(figure, "Upper");
    return Math::Distance(lower->transform()->TransformPoint(joint->anchor),
                          upper->transform()->TransformPoint(joint->connectedAnchor));
  }
  static float Widest(const std::vector<float>& gaps) { return *std::max_element(gaps.begin(), gaps.end()); }
};

TEST_F(JointComponentsTest, CopiesOfATemplateJoinTheirOwnLimbsAndFallAsOne) {
  GameObject* a = Spawn({0, 0, 0});
  GameObject* b = Spawn({5, 0, 0});
  ASSERT_TRUE(a && b);
  GameObject* clone = Instantiate(b, {-5, 0, 0}, Math::Identity());  // a live copy of a live figure
  ASSERT_NE(clone, nullptr);
  Push(clone);
  for (GameObject* f : {a, b, clone})
    EXPECT_EQ(Part(f, "Lower")->GetComponent<BallJoint>()->connectedBody.Get(),
              Part(f, "Upper")->GetComponent<Rigidbody>())
        << f->name << " joins its own upper part";
  std::vector<float> gaps;
  for (int i = 0; i < 120; ++i) {  // 2 s
    Frames(1);
    for (GameObject* f : {a, b, clone}) gaps.push_back(Gap(f));
  }
  EXPECT_LT(Widest(gaps), 0.2f) << "the parts never come apart";
  for (GameObject* f : {a, b, clone}) {
    EXPECT_TRUE(Part(f, "Lower")->GetComponent<BallJoint>()->isConnected());
    EXPECT_LT(Part(f, "Upper")->transform()->position().y, 1.0f) << "fell to the ground";
  }

  // The same figure without its joint falls apart.
  GameObject* loose = Spawn({10, 0, 0});
  Destroy(Part(loose, "Lower")->GetComponent<BallJoint>());
  RunSeconds(2);
  const Vector3 top = Part(loose, "Upper")->transform()->TransformPoint({0, -0.5f, 0});
  const Vector3 bottom = Part(loose, "Lower")->transform()->TransformPoint({0, 0.5f, 0});
  EXPECT_GT(Math::Distance(top, bottom), 1.0f);
}

TEST_F(JointComponentsTest, ARebuiltBodyKeepsItsJointAndRestPose) {
  GameObject* f = Spawn({0, 0, 0});
  Frames(2);
  auto* joint = Part(f, "Lower")->GetComponent<BallJoint>();
  const Vector3 connectedAnchor = joint->connectedAnchor;
  EXPECT_NEAR(connectedAnchor.y, -0.5f, 1e-3f) << "placed where the anchor was at the rest pose";
  // Switching the rigid body off and on makes a new physics body for the part.
  Collider* upper = Part(f, "Upper")->GetComponent<Collider>();
  const std::uint32_t before = upper->bodyId();
  Part(f, "Upper")->GetComponent<Rigidbody>()->SetEnabled(false);
  Part(f, "Upper")->GetComponent<Rigidbody>()->SetEnabled(true);
  ASSERT_NE(upper->bodyId(), before);
  std::vector<float> gaps;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    gaps.push_back(Gap(f));
  }
  EXPECT_TRUE(joint->isConnected());
  EXPECT_LT(Widest(gaps), 0.2f);
  EXPECT_EQ(joint->connectedAnchor, connectedAnchor) << "the rest pose of the first link stays";
}

TEST_F(JointComponentsTest, ALimbDestroyedOrSwitchedOffMidFallLeavesTheJointIdleAndSafe) {
  GameObject* f = Spawn({0, 0, 0});
  GameObject* g = Spawn({4, 0, 0});
  RunSeconds(0.3f);
  auto* joint = Part(f, "Lower")->GetComponent<BallJoint>();
  ASSERT_TRUE(joint->isConnected());

  Destroy(Part(f, "Upper"));
  RunSeconds(1);
  EXPECT_FALSE(joint->isConnected());
  const auto missing = std::count_if(LogSink::Lines().begin(), LogSink::Lines().end(), [](const LogLine& l) {
    return l.text.find("Joint on 'Lower': the connected body is missing") != std::string::npos;
  });
  EXPECT_EQ(missing, 1) << "one line, not one a step";

  // Switched off for a while and back: the joint lets go and then holds again.
  Part(g, "Upper")->SetActive(false);
  RunSeconds(0.3f);
  EXPECT_FALSE(Part(g, "Lower")->GetComponent<BallJoint>()->isConnected());
  Part(g, "Upper")->SetActive(true);
  Frames(2);
  EXPECT_TRUE(Part(g, "Lower")->GetComponent<BallJoint>()->isConnected());

  // The rest of the figure goes while the joint's other end is gone: nothing dangles.
  Destroy(f);
  Destroy(Part(g, "Lower"));
  RunSeconds(0.5f);
  EXPECT_EQ(world().FindByPath("Figure/Lower", true), nullptr);
  ASSERT_NE(Part(g, "Upper"), nullptr);
  EXPECT_LT(Part(g, "Upper")->transform()->position().y, 1.0f) << "the part left alone fell on";
}

TEST_F(JointComponentsTest, ASceneChangeMidFallTakesEveryJointWithItsLimbs) {
  for (int i = 0; i < 3; ++i) ASSERT_NE(Spawn({i * 3.0f, 0, 0}), nullptr);
  RunSeconds(0.2f);
  SceneManager::ReloadScene();
  RunSeconds(0.5f);
  EXPECT_EQ(world().FindByPath("Figure", true), nullptr);
  ASSERT_NE(Spawn({0, 0, 0}), nullptr) << "the reloaded scene spawns and joins figures anew";
  RunSeconds(0.5f);
  EXPECT_TRUE(world().Find("Figure/Lower")->GetComponent<BallJoint>()->isConnected());
}

}  // namespace
}  // namespace aq::test
