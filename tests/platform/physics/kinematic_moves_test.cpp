// Kinematic moves and the pose push: a kinematic body swept by MoveAndCollide stops at what
// is in the way; moved transforms reach queries at once, whichever way they moved; a capsule
// character sweeps against compound bodies too; static colliders changed next to a mover
// reach its next move.
#include <functional>
#include <vector>

#include "platform/physics/physics_system.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

class ContactCount : public Behaviour {
  AQ_COMPONENT(ContactCount)
  int begins = 0;
  void OnCollisionEnter(const Collision&) override { ++begins; }
};
AQ_DEFINE_TYPE(ContactCount, Behaviour)
void ContactCount::Reflect(TypeBuilder<ContactCount>& t) { t.Field("begins", &ContactCount::begins); }

class KinematicMovesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterType<ContactCount>();
    WriteScene("K", R"([
      {"name": "Wall", "transform": {"position": [10, 1, 0]},
       "components": [{"type": "BoxCollider", "size": [1, 2, 4]}, {"type": "ContactCount"}]},
      {"name": "Ghost", "transform": {"position": [5, 1, 0]},
       "components": [{"type": "BoxCollider", "size": [1, 2, 4], "isTrigger": true}]},
      {"name": "Car", "transform": {"position": [0, 1, 0]},
       "components": [{"type": "BoxCollider", "size": [2, 1.5, 4]}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false}]},
      {"name": "Crate", "transform": {"position": [0, 1, 6]},
       "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "useGravity": false}]},
      {"name": "Compound", "transform": {"position": [0, 1, -10]},
       "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false}],
       "children": [{"name": "Part", "transform": {"position": [0, 0, 0]}, "components": [{"type": "BoxCollider", "size": [4, 2, 1]}]}]},
      {"name": "Walker", "transform": {"position": [0, 1, -6]},
       "components": [{"type": "CharacterController", "radius": 0.4, "height": 1.8, "stepOffset": 0}]}])");
    Boot();
  }
  void Boot() {
    StartEngine();
    ASSERT_TRUE(engine().Start("K")) << engine().scenes().LastLoadError();
    Frames(1);
  }
  Transform* T(const char* path) { return world().Find(path)->transform(); }
  Rigidbody* Body(const char* path) { return world().Find(path)->GetComponent<Rigidbody>(); }
};

TEST_F(KinematicMovesTest, MoveAndCollideStopsAtTheFirstSolidColliderAndPassesTriggers) {
  RaycastHit hit;
  // Through the trigger, up to the wall: the car's face (x + 1) stops at the wall's (9.5).
  EXPECT_TRUE(Body("Car")->MoveAndCollide({20, 0, 0}, &hit));
  EXPECT_EQ(hit.gameObject()->name, "Wall");
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(T("Car")->position().x, 8.5f, 0.01f);
  EXPECT_TRUE(Body("Car")->MoveAndCollide({20, 0, 0})) << "pushing on while touching: still a hit";
  EXPECT_NEAR(T("Car")->position().x, 8.5f, 0.01f) << "and no way further";

  // Turned a quarter, it is 4 long along x: the same wall stops it 1 sooner.
  T("Car")->SetPosition({0, 1, 0});
  T("Car")->SetEulerAngles({0, 90, 0});
  EXPECT_TRUE(Body("Car")->MoveAndCollide({20, 0, 0}));
  EXPECT_NEAR(T("Car")->position().x, 7.5f, 0.01f) << "the turn made just before the move counts";

  // A clear way goes all the way, and the ray at the new place sees the car there.
  EXPECT_FALSE(Body("Car")->MoveAndCollide({0, 0, -3}));
  EXPECT_NEAR(T("Car")->position().z, -3.0f, 1e-4f);
  ASSERT_TRUE(Physics::Raycast({7.5f, 10, -3}, {0, -1, 0}, hit, 20));
  EXPECT_EQ(hit.gameObject()->name, "Car");

  // A simulated body is left to the simulation.
  EXPECT_FALSE(Body("Crate")->MoveAndCollide({5, 0, 0}));
  EXPECT_NEAR(T("Crate")->position().x, 0.0f, 1e-4f);
}

TEST_F(KinematicMovesTest, QueriesSeeEveryKindOfMoveAtOnce) {
  RaycastHit hit;
  struct Case {
    const char* how;
    std::function<void(Transform*)> move;
  };
  const std::vector<Case> cases = {
      {"SetPosition", [](Transform* t) { t->SetPosition({30, 1, 0}); }},
      {"Translate", [](Transform* t) { t->Translate({20, 0, 0}, Space::World); }},
      {"SetLocalPosition", [](Transform* t) { t->SetLocalPosition({30, 1, 0}); }},
      {"parent moved", [&](Transform* t) {
         GameObject* holder = world().CreateGameObject("Holder");
         t->SetParent(holder->transform());
         holder->transform()->SetPosition({20, 0, 0});
       }},
      {"moved while switched off", [](Transform* t) {
         t->gameObject()->SetActive(false);
         t->SetPosition({30, 1, 0});
         t->gameObject()->SetActive(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Boot();
    Transform* wall = T("Wall");
    c.move(wall);
    ASSERT_TRUE(Physics::Raycast({30, 10, 0}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.gameObject()->name, "Wall");
    EXPECT_FALSE(Physics::Raycast({10, 10, 0}, {0, -1, 0}, hit, 20)) << "nothing left where it was";
  }
}

TEST_F(KinematicMovesTest, CharactersAndCarsAreStoppedByCompoundBodies) {
  auto* walker = world().Find("Walker")->GetComponent<CharacterController>();
  walker->Move({0, 0, -5});
  // The part's face is at z = -9.5; the capsule's radius keeps its centre 0.4 short of it.
  EXPECT_NEAR(T("Walker")->position().z, -9.1f, 0.05f);
  EXPECT_TRUE(walker->Move({0, 0, -1}) & CharacterController::Sides);

  RaycastHit hit;
  T("Car")->SetPosition({0, 1, -4});
  EXPECT_TRUE(Body("Car")->MoveAndCollide({0, 0, -10}, &hit));
  EXPECT_EQ(hit.gameObject()->name, "Walker") << "the walker stands in the way first";
}

TEST_F(KinematicMovesTest, SweptMoversTouchStaticCollidersOnceWhileTheyPressOn) {
  // Movers that sweep for themselves form no step pairs with static colliders; their sweeps
  // report the contact, once for as long as they keep meeting it.
  auto* wall = world().Find("Wall")->GetComponent<ContactCount>();
  struct Case {
    const char* mover;
    std::function<void()> push;
  };
  const std::vector<Case> cases = {
      {"car", [&] { Body("Car")->MoveAndCollide({0.5f, 0, 0}); }},
      {"walker", [&] { world().Find("Walker")->GetComponent<CharacterController>()->Move({0.5f, 0, 0}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mover);
    Boot();
    wall = world().Find("Wall")->GetComponent<ContactCount>();
    T(c.mover == std::string("car") ? "Car" : "Walker")->SetPosition({7, 1, 0});
    for (int i = 0; i < 30; ++i) {
      c.push();
      Frames(1);
    }
    EXPECT_EQ(wall->begins, 1);
  }
  // A kinematic body placed by its transform touches static colliders through the step.
  Boot();
  wall = world().Find("Wall")->GetComponent<ContactCount>();
  Body("Car")->MoveAndCollide({1, 0, 0});
  T("Car")->SetPosition({8.6f, 1, 0});
  Frames(3);
  EXPECT_EQ(wall->begins, 1);
}

TEST_F(KinematicMovesTest, StaticCollidersChangedNextToAMovingCarStopItOnItsVeryNextMove) {
  // The car keeps the static colliders around it from move to move: every change to them
  // made between two short moves must reach the second. The block is 1 long, so its face
  // is 0.5 short of its centre; the car's is 1 ahead of its own.
  const Vector3 ahead(-2.6f, 1, 0);
  GameObject* block = nullptr;
  auto collider = [&] { return block->GetComponent<BoxCollider>(); };
  struct Case {
    const char* what;
    std::function<void()> change;
    bool blocked;
  };
  const std::vector<Case> cases = {
      {"nothing ahead", [] {}, false},
      {"a collider made ahead",
       [&] {
         block = world().CreateGameObject("Block");
         block->SetActive(false);
         block->transform()->SetPosition(ahead);
         block->AddComponent<BoxCollider>()->size = {1, 2, 4};
         block->SetActive(true);
       },
       true},
      {"that collider disabled", [&] { collider()->SetEnabled(false); }, false},
      {"enabled again", [&] { collider()->SetEnabled(true); }, true},
      {"moved aside", [&] { block->transform()->SetPosition({-2.6f, 1, 8}); }, false},
      {"destroyed after moving back", [&] {
         block->transform()->SetPosition(ahead);
         Destroy(block);
         Frames(1);
       }, false},
      {"a far collider moved ahead", [&] { T("Wall")->SetPosition(ahead); }, true},
      {"and back", [&] { T("Wall")->SetPosition({10, 1, 0}); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    T("Car")->SetPosition({0, 1, 0});
    for (int i = 0; i < 2; ++i) ASSERT_FALSE(Body("Car")->MoveAndCollide({-0.2f, 0, 0}));
    c.change();
    EXPECT_EQ(Body("Car")->MoveAndCollide({-1, 0, 0}), c.blocked);
    EXPECT_NEAR(T("Car")->position().x, c.blocked ? -1.1f : -1.4f, 0.01f);
  }
}

}  // namespace
}  // namespace aq::test
