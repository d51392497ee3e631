// Compound bodies: colliders on child objects without a rigid body of their own are shapes
// of the nearest ancestor's rigid body; their contacts reach the child and the body's owner.
#include "platform/physics/physics_system.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

class HitLog : public Behaviour {
  AQ_COMPONENT(HitLog)
  int collisions = 0;
  std::string lastOther;
  void OnCollisionEnter(const Collision& c) override {
    ++collisions;
    lastOther = c.gameObject ? c.gameObject->name : "";
  }
};
AQ_DEFINE_TYPE(HitLog, Behaviour)
void HitLog::Reflect(TypeBuilder<HitLog>& t) { t.Field("collisions", &HitLog::collisions); }

class CompoundBodiesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterType<HitLog>();
  }
  // A gorilla-like body: a rigid body on the root, a foot box below it and a head sphere
  // above it on child objects; the root has a collider of its own when rootCollider is set.
  void Boot(bool rootCollider) {
    const std::string root = rootCollider ? R"({"type": "SphereCollider", "radius": 0.25}, )" : "";
    WriteScene("C", R"([
      {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
       "components": [{"type": "BoxCollider", "size": [50, 1, 50]}, {"type": "HitLog"}]},
      {"name": "Gorilla", "transform": {"position": [0, 5, 0]},
       "components": [)" + root + R"({"type": "Rigidbody", "mass": 5}, {"type": "HitLog"}],
       "children": [
         {"name": "PlayerCol", "transform": {"position": [0, -1, 0]},
          "components": [{"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "HitLog"}]},
         {"name": "Head", "transform": {"position": [0, 0.5, 0]},
          "components": [{"type": "SphereCollider", "radius": 0.5}, {"type": "HitLog"}]}]}])");
    StartEngine();
    ASSERT_TRUE(engine().Start("C")) << engine().scenes().LastLoadError();
  }
  HitLog* Log(const char* path) { return world().Find(path)->GetComponent<HitLog>(); }
};

TEST_F(CompoundBodiesTest, ChildCollidersMoveAsOneBodyAndBothHearTheContact) {
  for (bool rootCollider : {false, true}) {
    SCOPED_TRACE(rootCollider ? "root has a collider" : "root has none");
    Boot(rootCollider);
    Transform* gorilla = world().Find("Gorilla")->transform();
    RunSeconds(0.3f);
    EXPECT_LT(gorilla->GetComponent<Rigidbody>()->velocity().y, -1.0f) << "the rigid body falls";
    RunSeconds(2.7f);
    // It lands on the foot box: root 1.5 above the ground, the head rigidly 0.5 above the root.
    EXPECT_NEAR(gorilla->position().y, 1.5f, 0.05f);
    EXPECT_NEAR(world().Find("Gorilla/Head")->transform()->position().y, 2.0f, 0.05f);
    EXPECT_EQ(world().Find("Gorilla/Head")->GetComponent<Collider>()->bodyId(), 0u) << "no body of its own";

    EXPECT_EQ(Log("Ground")->collisions, 1);
    EXPECT_EQ(Log("Ground")->lastOther, "PlayerCol") << "the part that touched";
    EXPECT_EQ(Log("Gorilla/PlayerCol")->collisions, 1);
    EXPECT_EQ(Log("Gorilla")->collisions, 1) << "the body's owner hears its part's contact";
    EXPECT_EQ(Log("Gorilla/Head")->collisions, 0);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.gameObject()->name, "Head");
    EXPECT_NEAR(hit.point.y, 2.5f, 0.05f);
    EXPECT_EQ(Physics::OverlapSphere({0, 0.5f, 0}, 0.1f).front()->gameObject()->name, "PlayerCol");

    // A part moved against its body (an animated hit-box) takes its shape along.
    world().Find("Gorilla/Head")->transform()->localPosition = {3, 0.5f, 0};
    Frames(1);
    ASSERT_TRUE(Physics::Raycast({3, 10, 0}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.gameObject()->name, "Head");
    world().Find("Gorilla/Head")->transform()->localPosition = {0, 0.5f, 0};

    // Switching the foot off leaves the rest: the body falls until the head (or the root's own
    // sphere, 0.25 below the head's lowest point) meets the ground.
    world().Find("Gorilla/PlayerCol")->SetActive(false);
    RunSeconds(2.0f);
    EXPECT_NEAR(world().Find("Gorilla/Head")->transform()->position().y, rootCollider ? 0.75f : 0.5f, 0.1f);
    engine_.reset();
  }
}

}  // namespace
}  // namespace aq::test
