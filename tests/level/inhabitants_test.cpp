// City inhabitants: the roaming person or animal reacting to the gorilla, dying on its
// touch, and the wandering character's decisions and fall.
#include <gtest/gtest.h>

#include "level/inhabitants/enemy.h"
#include "level/inhabitants/roam_anim1.h"
#include "platform/anim/animation.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// A reflected field read back as float, for the private state the table exposes.
float FieldOf(const Component& c, const char* name) {
  const FieldInfo* f = c.Type().FindField(name);
  EXPECT_NE(f, nullptr) << name;
  // EXPECT_NE records a failure but does not stop the function, so a missing field must be caught
  // again here; it reads as 0. The field's write function is what turns the stored member into a
  // readable value.
  return f ? static_cast<float>(f->write(&c).AsDouble()) : 0.0f;
}

// Loads a scene with the gorilla at the origin, a hand whose collider stands for its touch, and a
// person whose RoamAnim1 moves its own object through Animal1. SetUp runs a frame before it looks
// the person up, so start-up is over when a test begins. The kept pointers are no longer valid
// once the person has been removed.
class InhabitantsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    WriteScene("S", R"([
      {"name": "Gorilla", "tag": "Player", "position": [0, 0, 0]},
      {"name": "Hand", "tag": "PlayerCol", "components": [{"type": "SphereCollider"}]},
      {"name": "Person", "tag": "Human", "position": [0, 0, 10], "components": [
        {"type": "Animation", "clips": [{"name": "WalkNew", "loop": true}, {"name": "RunNew", "loop": true},
                                         {"name": "DieNew"}]},
        {"type": "RoamAnim1", "Animal1": {"ref": "Person"}, "Animal1Speed": 2, "DistanceToFind": 10}]}
    ])");
    StartEngine();
    EXPECT_TRUE(engine().Start("S"));
    Frames(1);
    person_ = world().Find("Person");
    roam_ = person_->GetComponent<RoamAnim1>();
    anim_ = person_->GetComponent<Animation>();
  }
  // The gorilla stands at the origin, so for a point on the z axis the distance between them is
  // simply z.
  void Place(Vector3 p) { person_->transform()->SetPosition(p); }

  GameObject* person_ = nullptr;
  RoamAnim1* roam_ = nullptr;
  Animation* anim_ = nullptr;
};

TEST_F(InhabitantsTest, ReactsAtItsRadiusAndBacksAwayFacingTheGorilla) {
  EXPECT_EQ(roam_->Dinos.Get(), world().Find("Gorilla")) << "found by the tag Player";
  Place({0, 0, 10});  // exactly DistanceToFind away: counts as near
  Frames(1);
  // The person walks backwards: z grows past 10 while its forward points to minus z, at the
  // gorilla.
  Vector3 p = person_->transform()->position();
  EXPECT_GT(p.z, 10.0f) << "moved away from the gorilla";
  EXPECT_NEAR(person_->transform()->forward().z, -1.0f, 1e-4f) << "faces the gorilla";
  EXPECT_TRUE(anim_->IsPlaying("WalkNew"));
}

TEST_F(InhabitantsTest, LookFactorRampsToAtMostTwoPointOhOneAndDecaysPerFrame) {
  Place({0, 0, 5});
  // At its scene speed of 2 the person would back off 5 units in the 2.5 s below, from 5 to the
  // very edge of its radius of 10.
  roam_->Animal1Speed = 0;  // stay near
  Frames(150);
  EXPECT_NEAR(roam_->speedToLook(), 2.01f, 1e-3f);
  Frames(10);
  EXPECT_LE(roam_->speedToLook(), 2.0101f);
  Place({0, 0, 50});
  // Out of range the factor loses 0.01 a frame, so three frames take it from 2.01 to 1.98.
  Frames(3);
  EXPECT_NEAR(roam_->speedToLook(), 1.98f, 1e-3f);
}

TEST_F(InhabitantsTest, HunterMovesAtSceneSpeedOnItsFirstReactingFrameThenAtFive) {
  roam_->Is_Hunt = true;
  roam_->Animal1Speed = 1;
  Place({0, 0, 5});
  Frames(1);
  const float dt = 1.0f / 60.0f;
  float z1 = person_->transform()->position().z;
  // The frame moves with the speed it began with and raises it to 5 only afterwards. The first
  // step is therefore 1/60 of a unit and the next 5/60.
  EXPECT_NEAR(z1 - 5.0f, 1 * dt, 1e-4f);
  EXPECT_FLOAT_EQ(roam_->Animal1Speed, 5.0f);
  Frames(1);
  EXPECT_NEAR(person_->transform()->position().z - z1, 5 * dt, 1e-4f);
  EXPECT_TRUE(anim_->IsPlaying("RunNew"));
}

TEST_F(InhabitantsTest, TouchOfTheGorillaKillsOnceAndRemovesThreeSecondsLater) {
  auto* hand = world().Find("Hand")->GetComponent<Collider>();
  // Calls the handler by hand, so no physics overlap has to be arranged.
  roam_->OnTriggerEnter(hand);
  EXPECT_TRUE(roam_->Is_Died);
  EXPECT_TRUE(anim_->IsPlaying("DieNew"));
  EXPECT_TRUE(LogSink::Contains("Dino"));
  RunSeconds(1.5f);
  roam_->OnTriggerEnter(hand);  // a second touch starts no second removal
  // A single routine means that the first touch's removal is still the only one waiting.
  EXPECT_EQ(world().RoutineCount(), 1u);
  Vector3 before = person_->transform()->position();
  RunSeconds(1.0f);
  EXPECT_EQ(person_->transform()->position(), before) << "the dead do not move";
  // 1.5, 1.0 and 0.6 make 3.1 s since the first touch, just past the removal. Had the second touch
  // restarted the wait, the person would stand until 4.5 s.
  RunSeconds(0.6f);
  EXPECT_EQ(world().Find("Person"), nullptr);
}

TEST_F(InhabitantsTest, OtherTagsAndAMissingBodyChangeNothing) {
  GameObject* stone = world().CreateGameObject("Stone");
  auto* col = stone->AddComponent<BoxCollider>();
  roam_->OnTriggerEnter(col);
  EXPECT_FALSE(roam_->Is_Died);
  // The component stays on the person but has nothing left to move. One unit from the gorilla it
  // would otherwise react.
  roam_->Animal1.Reset();
  Place({0, 0, 1});
  Frames(2);  // no body: no measuring, no moving, no crash
  EXPECT_EQ(person_->transform()->position(), Vector3(0, 0, 1));
}

// Has no shared scene: each test writes its own before StartEngine and then enters it.
class EnemyTest : public EngineFixture {};

TEST_F(EnemyTest, DecidesOnItsFirstFrameWithinItsSquareAndInterval) {
  WriteScene("S", R"([
    {"name": "Ground", "components": [{"type": "BoxCollider", "size": [400, 1, 400], "center": [0, -0.5, 0]}]},
    {"name": "Walker", "position": [0, 0.05, 0], "components": [
      {"type": "CharacterController", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
      {"type": "Enemy", "PatolDistance": 20, "AiDelayMin": 0.5, "AiDelayMax": 1.0}]}
  ])");
  StartEngine();
  ASSERT_TRUE(engine().Start("S"));
  auto* enemy = world().Find("Walker")->GetComponent<Enemy>();
  Frames(1);
  // One frame is enough for the first decision, so the timer already holds a delay from the range
  // AiDelayMin to AiDelayMax.
  float firstThink = FieldOf(*enemy, "timethink");
  EXPECT_GE(firstThink, 0.5f);
  EXPECT_LE(firstThink, 1.0f);
  // 600 frames are 10 s, long enough for several decisions at delays of at most 1 s. Only the
  // upper bound is checked here, because between decisions the timer may stand below the minimum.
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    float think = FieldOf(*enemy, "timethink");
    EXPECT_LE(think, 1.0f);
    // The bound holds for each axis alone, so a target at (20, 20) is allowed although it is about
    // 28 units away.
    EXPECT_LE(std::fabs(enemy->targetPosition.x), 20.0f);
    EXPECT_LE(std::fabs(enemy->targetPosition.z), 20.0f);
  }
  Vector3 p = enemy->transform()->position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
}

TEST_F(EnemyTest, KeepsItsFallSpeedAfterLanding) {
  WriteScene("S", R"([
    {"name": "Ground", "components": [{"type": "BoxCollider", "size": [400, 1, 400], "center": [0, -0.5, 0]}]},
    {"name": "Walker", "position": [0, 3, 0], "components": [
      {"type": "CharacterController", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
      {"type": "Enemy", "Speed": 0.5}]}
  ])");
  StartEngine();
  ASSERT_TRUE(engine().Start("S"));
  auto* enemy = world().Find("Walker")->GetComponent<Enemy>();
  RunSeconds(3);
  EXPECT_NEAR(enemy->transform()->position().y, 0.0f, 0.1f) << "landed on the ground";
  // Read after the drop from y 3 has ended, yet still negative: landing does not clear the speed
  // gathered in the fall.
  float fall = FieldOf(*enemy, "fallvelocity");
  EXPECT_LT(fall, 0.0f);
  RunSeconds(1);
  EXPECT_FLOAT_EQ(FieldOf(*enemy, "fallvelocity"), fall) << "never set back, no further growth on ground";
}

}  // namespace
}  // namespace aq::test
