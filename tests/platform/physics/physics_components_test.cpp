// Colliders and rigid bodies on game objects: contacts reach behaviours, transforms
// follow bodies, queries see the frame's objects.
#include "platform/physics/physics_system.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Counts the contacts that reach one object. Both callbacks write lastOther, so it names the
// latest contact of either kind.
class ContactLog : public Behaviour {
  AQ_COMPONENT(ContactLog)
  int collisions = 0;
  int triggers = 0;
  std::string lastOther;
  void OnCollisionEnter(const Collision& c) override {
    ++collisions;
    // The name is kept rather than a pointer, so the log stays readable after the other object is
    // destroyed. A contact without an object leaves an empty name.
    lastOther = c.gameObject ? c.gameObject->name : "";
  }
  void OnTriggerEnter(Component* other) override {
    ++triggers;
    lastOther = other && other->gameObject() ? other->gameObject()->name : "";
  }
};
AQ_DEFINE_TYPE(ContactLog, Behaviour)
void ContactLog::Reflect(TypeBuilder<ContactLog>& t) { t.Field("collisions", &ContactLog::collisions); }

// Spawns a ball with a contact log inside the trigger zone from its first fixed step.
class FixedSpawner : public Behaviour {
  AQ_COMPONENT(FixedSpawner)
  Ref<GameObject> spawned;
  bool startedBeforeContact = false;
  void FixedUpdate() override {
    // FixedUpdate runs again on later steps, and this check keeps it to one ball.
    if (spawned) return;
    GameObject* go = World::Current().CreateGameObject("Spawned");
    go->transform()->SetPosition({10, 1, 0});
    go->AddComponent<SphereCollider>()->radius = 0.3f;
    // Without gravity the ball hovers at the centre of the zone, its lowest point at 0.7, so it
    // never reaches the ground and the trigger is its only contact.
    go->AddComponent<Rigidbody>()->useGravity = false;
    go->AddComponent<ContactLog>();
    spawned = go;
  }
};
AQ_DEFINE_TYPE(FixedSpawner, Behaviour)
void FixedSpawner::Reflect(TypeBuilder<FixedSpawner>&) {}

class PhysicsComponentsTest : public EngineFixture {
 protected:
  // The component types are registered before the scene that names them is started, and the scene
  // is written before the engine runs.
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterType<ContactLog>();
    RegisterType<FixedSpawner>();
    // The ground's top is at y = 0 and the ball of radius 0.5 starts 2.5 clear of it. The zone
    // covers x 9 to 11 and y 0 to 2; it meets the ground, but neither has a rigid body, so they
    // report nothing to each other. The walker stands well away from both.
    WriteScene("P", R"([
      {"name": "Ground", "transform": {"position": [0, -0.5, 0]},
       "components": [{"type": "BoxCollider", "size": [50, 1, 50]}, {"type": "ContactLog"}]},
      {"name": "Ball", "transform": {"position": [0, 3, 0]},
       "components": [{"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody", "mass": 2},
                      {"type": "ContactLog"}]},
      {"name": "Zone", "transform": {"position": [10, 1, 0]},
       "components": [{"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, {"type": "ContactLog"}]},
      {"name": "Walker", "transform": {"position": [-10, 2, 0]},
       "components": [{"type": "CharacterController", "radius": 0.4, "height": 1.8}]}
    ])");
    StartEngine();
    ASSERT_TRUE(engine().Start("P"));
  }
  template <class T>
  T* Get(const char* name) {
    // The lookup is used unchecked, so the name must be that of an object already in the world.
    return world().Find(name)->GetComponent<T>();
  }
};

TEST_F(PhysicsComponentsTest, FallingBodyLandsAndBothObjectsHearOneContact) {
  RunSeconds(2);
  Transform* ball = world().Find("Ball")->transform();
  EXPECT_NEAR(ball->position().y, 0.5f, 0.1f) << "the transform follows the body";
  EXPECT_EQ(Get<ContactLog>("Ball")->collisions, 1);
  // Exactly one also means that nothing else in the scene touched the ground, and that resting on
  // it did not report again.
  EXPECT_EQ(Get<ContactLog>("Ground")->collisions, 1);
  EXPECT_EQ(Get<ContactLog>("Ground")->lastOther, "Ball");
}

TEST_F(PhysicsComponentsTest, TriggersReportOnEntryAndAgainAfterReactivation) {
  GameObject* ball = world().Find("Ball");
  // Gravity goes off before the move, so the ball stays inside the zone instead of dropping to the
  // ground and adding a collision.
  ball->GetComponent<Rigidbody>()->SetUseGravity(false);
  ball->transform()->SetPosition({10, 1, 0});
  Frames(3);
  auto* zone = Get<ContactLog>("Zone");
  EXPECT_EQ(zone->triggers, 1);
  EXPECT_EQ(zone->collisions, 0);
  EXPECT_EQ(zone->lastOther, "Ball");
  Frames(10);
  EXPECT_EQ(zone->triggers, 1) << "a lasting contact is reported once";
  ball->GetComponent<SphereCollider>()->SetEnabled(false);
  // These frames run steps without the collider, so the old contact has ended by the time it
  // returns.
  Frames(3);
  ball->GetComponent<SphereCollider>()->SetEnabled(true);
  Frames(3);
  EXPECT_EQ(zone->triggers, 2) << "a re-enabled collider reports its contacts anew";
}

TEST_F(PhysicsComponentsTest, ContactsBegunBeforeStartReachTheNewBehaviourWithTwoStepsAFrame) {
  Frames(1);
  auto* spawner = world().CreateGameObject("Spawner")->AddComponent<FixedSpawner>();
  engine().Frame(0.04f);  // two fixed steps: the ball is made in the first, before any Start
  // The pointer is followed on the next line, so the test stops here if the first fixed step made
  // no ball.
  ASSERT_TRUE(spawner->spawned);
  auto* log = spawner->spawned->GetComponent<ContactLog>();
  EXPECT_TRUE(log->started());
  EXPECT_EQ(log->triggers, 1) << "the trigger entry is not lost";
  // The zone's log started long before, so the same contact must reach an old and a new behaviour
  // once each.
  EXPECT_EQ(Get<ContactLog>("Zone")->triggers, 1);
  // Ten more steps with the ball still in the zone show that the late delivery is not repeated.
  Frames(5, 0.04f);
  EXPECT_EQ(log->triggers, 1);
}

TEST_F(PhysicsComponentsTest, ChildCollidersKeepFollowingTheirParentAsOthersComeAndGo) {
  // Boxes 0..3 under one holder; colliders leave and join between steps, then the holder rises.
  GameObject* holder = world().CreateGameObject("Holder");
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 4; ++i) {
    GameObject* go = world().CreateGameObject("Box" + std::to_string(i));
    // The boxes stand at x = 20, 22, 24 and 26. The ground ends at x = 25, so a ray that misses
    // Box3 would hit nothing at all.
    go->transform()->SetPosition({20.0f + 2.0f * static_cast<float>(i), 0, 20});
    go->transform()->SetParent(holder->transform());
    go->AddComponent<BoxCollider>();
    boxes.push_back(go);
  }
  Frames(1, 0.02f);
  Destroy(boxes[0]->GetComponent<BoxCollider>());
  Frames(1, 0.02f);
  Destroy(boxes[2]->GetComponent<BoxCollider>());
  // Box0 rejoins in the same gap in which Box2 leaves, so the remaining colliders were added in
  // the order 1, 3, 0, which no longer matches the order of the boxes.
  boxes[0]->AddComponent<BoxCollider>();
  Frames(1, 0.02f);
  // Only the holder is moved, so the colliders must pick up the change through their parent.
  holder->transform()->SetPosition({0, 10, 0});
  Frames(1, 0.02f);
  const char* expected[] = {"Box0", "Box1", "Ground", "Box3"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(boxes[static_cast<std::size_t>(i)]->name);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20.0f + 2.0f * static_cast<float>(i), 30, 20}, {0, -1, 0}, hit, 100));
    EXPECT_EQ(hit.gameObject()->name, expected[i]);
    // A unit box centred at y = 10 has its top at 10.5. Where Box2 lost its collider the ray
    // passes on to the ground at 0.
    EXPECT_NEAR(hit.point.y, expected[i] == std::string("Ground") ? 0.0f : 10.5f, 0.01f);
  }
}

TEST_F(PhysicsComponentsTest, QueriesSeeObjectsUntilTheirDestructionTakesEffect) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({10, 10, 0}, {0, -1, 0}, hit, 100));
  EXPECT_EQ(hit.gameObject()->name, "Ground") << "triggers are skipped by ray casts";
  // The sphere reaches down to y = 0.5 and so misses the ground, leaving the zone as the one
  // result. Overlap queries include triggers, unlike the ray cast above.
  auto near = Physics::OverlapSphere({10, 1, 0}, 0.5f);
  ASSERT_EQ(near.size(), 1u);
  std::vector<Collider*> kept{nullptr, nullptr};  // a reused buffer gets the same, stale entries gone
  Physics::OverlapSphere({10, 1, 0}, 0.5f, kept);
  EXPECT_EQ(kept, near);
  Destroy(world().Find("Zone"));
  EXPECT_EQ(Physics::OverlapSphere({10, 1, 0}, 0.5f).size(), 1u) << "still there in this frame";
  Frames(1);
  EXPECT_TRUE(Physics::OverlapSphere({10, 1, 0}, 0.5f).empty());
  // The buffer still holds the collider of the destroyed zone, so the call must clear it even when
  // it finds nothing. The old pointers must not be followed any more.
  Physics::OverlapSphere({10, 1, 0}, 0.5f, kept);
  EXPECT_TRUE(kept.empty());
}

TEST_F(PhysicsComponentsTest, CharacterControllerLandsAndReportsGround) {
  auto* cc = Get<CharacterController>("Walker");
  for (int i = 0; i < 120; ++i) {
    // The move is requested anew before every frame, and landing has to happen while the
    // controller walks.
    cc->SimpleMove({1, 0, 0});
    Frames(1);
  }
  EXPECT_TRUE(cc->isGrounded());
  // The capsule is centred on the object: it stands half its height above the ground.
  EXPECT_NEAR(world().Find("Walker")->transform()->position().y, 0.9f, 0.1f);
  EXPECT_GT(world().Find("Walker")->transform()->position().x, -9.0f);
}

TEST_F(PhysicsComponentsTest, FrozenConstraintsHoldThroughTheComponent) {
  auto* rb = Get<Rigidbody>("Ball");
  // Nothing supports the ball at y = 3, so without the constraint it would fall within the second.
  rb->SetConstraints(RigidbodyConstraints::FreezeAll);
  RunSeconds(1);
  EXPECT_NEAR(world().Find("Ball")->transform()->position().y, 3.0f, 1e-3f);
}

TEST_F(PhysicsComponentsTest, TransformsFollowSimulatedBodiesAcrossKinematicSwitchesAndRemovals) {
  auto ball = [&](const char* name, float x) {
    GameObject* go = world().CreateGameObject(name);
    // At z = 5 the new balls are clear of the scene's own ball and the zone, so each lands on bare
    // ground.
    go->transform()->SetPosition({x, 3, 5});
    go->AddComponent<SphereCollider>()->radius = 0.5f;
    go->AddComponent<Rigidbody>();
    return go;
  };
  // Looking the object up by name on every call avoids holding a pointer to one that is destroyed
  // during the test.
  auto height = [&](const char* name) { return world().Find(name)->transform()->position().y; };
  GameObject* doomed = ball("Doomed", -4);
  ball("Second", 4);
  Get<Rigidbody>("Ball")->SetKinematic(true);
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(height("Ball"), 3.0f) << "a kinematic body stays where its transform is";
  EXPECT_LT(height("Second"), 2.5f);
  EXPECT_LT(height("Doomed"), 2.5f);

  // A mover listed before the others goes; those after it and one made later still follow.
  Destroy(doomed);
  ball("Late", 8);
  Get<Rigidbody>("Second")->SetEnabled(false);
  RunSeconds(0.2f);
  // Read while the rigid body is disabled: a value under 2.5 shows that the transform kept its
  // fallen height and did not jump back to 3.
  const float held = height("Second");
  Get<Rigidbody>("Second")->SetEnabled(true);
  Get<Rigidbody>("Ball")->SetKinematic(false);
  RunSeconds(2);
  EXPECT_LT(held, 2.5f);
  // All three end one radius above the ground: one released from kinematic, one re-enabled and one
  // created after another body was removed.
  for (const char* name : {"Ball", "Second", "Late"}) EXPECT_NEAR(height(name), 0.5f, 0.1f) << name;
}

}  // namespace
}  // namespace aq::test
