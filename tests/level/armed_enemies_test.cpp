// Armed soldiers and their projectiles: continuous fire beyond the attack distance,
// aimed fire within it, dropping a far target, no shots once the level is won, and the
// power cost and blood flash of a hit on the gorilla.
#include "level/enemies/enemy_advanced.h"

#include "level/enemies/enemy_bullet.h"
#include "level/flow/in_game_ui_manager.h"
#include "level/gorilla/player_manager.h"
#include "platform/core/world.h"
#include "platform/packages/fx/screen_blood.h"
#include "samples/shooter/damage_manager.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Plays short scenes in which an EnemyAdvanced soldier shoots at a target, then checks shots
// fired, power lost and projectiles in the world. SetUp writes the projectile templates; Build
// writes the scene, starts the engine and enters the scene, so a test calls it before Soldier or
// Power. The gorilla's distance decides how the soldier fires, and the projectile template decides
// whether a hit costs power.
class ArmedEnemyTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Shot and BareShot differ only in BodyHitFX, so a different outcome between them comes from
    // that effect.
    WriteAsset("templates", "Shot", R"({"name": "Shot", "components": [{"type": "EnemyBullet", "BodyHitFX": "Spark"}]})");
    WriteAsset("templates", "BareShot", R"({"name": "BareShot", "components": [{"type": "EnemyBullet"}]})");
    WriteAsset("templates", "Spark", R"({"name": "Spark"})");
  }
  // Both strings are pasted into the JSON as they are and must begin with a comma: soldierFields
  // lands inside the soldier's component after Projectile, extra after the gorilla in the scene's
  // array. The distance is the gorilla's z.
  void Build(float gorillaDistance, const std::string& soldierFields = "", const std::string& extra = "") {
    WriteScene("S", R"([
      {"name": "Soldier", "components": [{"type": "EnemyAdvanced", "Projectile": "Shot")" + soldierFields + R"(}]},
      {"name": "Gorilla", "tag": "Player", "transform": {"position": [0, 1, )" +
                        std::to_string(gorillaDistance) + R"(]},
       "components": [{"type": "BoxCollider", "size": [2, 4, 2]}, {"type": "PlayerManager"}]})" + extra + "]");
    StartEngine();
    ASSERT_TRUE(engine().Start("S"));
  }
  // Dereferences without a check, so the soldier must still be in the scene.
  EnemyAdvanced& Soldier() { return *world().Find("Soldier")->GetComponent<EnemyAdvanced>(); }
  float Power() { return world().Find("Gorilla")->GetComponent<PlayerManager>()->gorillaPower; }
};

TEST_F(ArmedEnemyTest, BeyondTheAttackDistanceItFiresEveryFrameAndDropsAFarTarget) {
  Build(25);
  Frames(2);  // the first frame finds the target
  // Shots may already have been fired in the two frames above, so the test compares a difference
  // and not a total.
  int before = Soldier().ShotsFired();
  Frames(10);
  EXPECT_EQ(Soldier().ShotsFired() - before, 10) << "one shot a frame at 25 units";
  EXPECT_NE(Soldier().targetPosition.z, 25.0f) << "25 is beyond MoveToDistance: it keeps its look point";

  world().Find("Gorilla")->transform()->SetPosition({0, 1, 35});
  Frames(2);
  EXPECT_FALSE(Soldier().Target) << "dropped beyond DetectDistance";
}

TEST_F(ArmedEnemyTest, WithinTheAttackDistanceAimedShotsWaitForTheShootDelay) {
  Build(5);
  RunSeconds(2.05f);
  // One aimed shot at once, then one every 0.5 s (ShootRate 1 always passes the draw).
  EXPECT_EQ(Soldier().ShotsFired(), 4);
}

TEST_F(ArmedEnemyTest, AHitOnTheGorillaCostsPowerOnlyWithItsBodyHitEffect) {
  Build(25);
  Frames(3);
  float lost = 100.0f - Power();
  EXPECT_GT(lost, 0.25f);
  // Rounding can leave the loss just below a whole number of hits, where fmod returns nearly 0.3
  // instead of 0. The nearer of the two distances is therefore taken: a loss of 0.8999 gives fmod
  // 0.2999 and a distance of 0.0001.
  EXPECT_NEAR(std::fmod(lost, 0.3f) < 0.15f ? std::fmod(lost, 0.3f) : 0.3f - std::fmod(lost, 0.3f), 0.0f, 1e-3f)
      << "whole hits of 0.3: lost " << lost;
  EXPECT_NEAR(ScreenBlood::Intensity(), 0.45f, 0.02f);
}

TEST_F(ArmedEnemyTest, ABareProjectileCostsNoPower) {
  // Projectile now appears twice in the soldier's component, and the test relies on the later
  // value, BareShot, winning over Shot.
  Build(25, R"(, "Projectile": "BareShot")");
  RunSeconds(1);
  EXPECT_GT(Soldier().ShotsFired(), 10);
  EXPECT_NEAR(Power(), 100.0f, 1e-4f);
}

TEST_F(ArmedEnemyTest, NoProjectileAfterTheLevelIsWon) {
  Build(25, "", R"(, {"name": "Level", "components": [{"type": "InGameUIManager"}]})");
  Frames(2);
  InGameUIManager::Instance()->isWin = true;
  Frames(1);  // a projectile already spawned still lands
  float power = Power();
  RunSeconds(1);
  EXPECT_GT(Soldier().ShotsFired(), 10) << "it goes on aiming and firing its trigger";
  for (GameObject* go : world().Objects())
    EXPECT_EQ(go->GetComponent<EnemyBullet>(), nullptr) << "but spawns no projectile";
  EXPECT_NEAR(Power(), power, 1e-4f);
}

TEST_F(ArmedEnemyTest, AProjectileDamagesAShooterCharacterItMeets) {
  // Build fixes the gorilla as target, so this scene is written by hand; TargetTag turns the
  // soldier towards the Dummy instead.
  WriteScene("D", R"([
    {"name": "Soldier", "components": [{"type": "EnemyAdvanced", "Projectile": "BareShot", "TargetTag": ["Dummy"]}]},
    {"name": "Dummy", "tag": "Dummy", "transform": {"position": [0, 1, 20]},
     "components": [{"type": "BoxCollider", "size": [2, 4, 2]}, {"type": "DamageManager", "hp": 30}]}])");
  StartEngine();
  ASSERT_TRUE(engine().Start("D"));
  Frames(5);
  // The object must still exist with its hp used up, since its component is read here. The hp may
  // end below zero, hence the comparison with <=.
  EXPECT_EQ(world().FindByPath("Dummy", true)->GetComponent<DamageManager>()->hp <= 0, true);
}

}  // namespace
}  // namespace aq::test
