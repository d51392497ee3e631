// The shooter samples: surface materials, the gun's rate and flash types, barrels that
// explode once and report, and the damage component's death into a ragdoll copy.
#include "platform/input/input_system.h"
#include "platform/packages/shooter_kit/barrel_game_controller.h"
#include "platform/packages/shooter_kit/bullet_impacts.h"
#include "platform/packages/shooter_kit/score_manager.h"
#include "platform/core/world.h"
#include "samples/shooter/damage_manager.h"
#include "samples/shooter/explode.h"
#include "samples/shooter/globals.h"
#include "samples/shooter/gun_controller.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// The match is exact and case-sensitive: "Wood" gives WOOD, while "wood", the empty name and the
// unlisted "Ice" are all expected to fall back to CONCRETE.
TEST(GlobalsTest, MaterialIdsByExactName) {
  struct Case {
    const char* name;
    Globals::matID id;
  };
  for (const Case& c : {Case{"Grass", Globals::matID::DIRT}, Case{"Ice", Globals::matID::CONCRETE},
                        Case{"", Globals::matID::CONCRETE}, Case{"CarGlass", Globals::matID::GLASS},
                        Case{"CarMaterial", Globals::matID::METAL}, Case{"wood", Globals::matID::CONCRETE},
                        Case{"Wood", Globals::matID::WOOD}, Case{"Flesh", Globals::matID::FLESH}})
    EXPECT_EQ(Globals::GetMaterialID(c.name), c.id) << c.name;
}

// Tests pass Build the objects of one scene; the three templates are on disk before the engine
// starts, so components can name them as effects, flashes or bodies.
class ShooterTest : public EngineFixture {
 protected:
  // The base SetUp goes first because it makes the folder that WriteAsset writes into.
  void SetUp() override {
    EngineFixture::SetUp();
    WriteAsset("templates", "Boom", R"({"name": "Boom"})");
    WriteAsset("templates", "Flash", R"({"name": "Flash", "components": [{"type": "SelfDestruct", "lifeTime": 0.1}]})");
    WriteAsset("templates", "Ragdoll", R"({"name": "Ragdoll", "children": [{"name": "Hips"}, {"name": "Head"}]})");
  }
  // Takes the inside of a JSON array: objects separated by commas, without the outer brackets.
  void Build(const std::string& objects) {
    WriteScene("G", "[" + objects + "]");
    StartEngine();
    ASSERT_TRUE(engine().Start("G"));
  }
};

TEST_F(ShooterTest, TheGunKeepsItsRateAndTenShotsExplodeABarrelOnce) {
  Build(R"(
    {"name": "Control", "tag": "GameController", "components": [{"type": "BarrelGameController"}]},
    {"name": "Impacts", "tag": "Bullet_Impacts_Control", "components": [{"type": "BulletImpacts", "defaultImpact": "Boom"}]},
    {"name": "Gun", "components": [{"type": "controller", "fireRate": 1200, "muzzleFlashes": ["Flash", "Flash", "Flash"],
                                    "muzzleflashLocation": {"ref": "Gun/Muzzle"}}],
     "children": [{"name": "Muzzle", "transform": {"position": [0, 0, 1]}}]},
    {"name": "Barrel", "transform": {"position": [0, 0, 10]},
     "components": [{"type": "BoxCollider", "size": [1, 2, 1], "material": "Metal"},
                    {"type": "explode", "health": 100, "explosionEffect": "Boom"}]})");
  Frames(1);
  auto* gun = world().Find("Gun")->GetComponent<controller>();
  EXPECT_EQ(gun->fireRate, 900) << "1200 acts as 900 from the first frame";
  // Holding fire for one second at 900 a minute: one shot per 1/15 s at most, so 15 at
  // most (fewer where the interval falls between frames).
  for (int i = 0; i < 60; ++i) {
    // Fire is called on every frame, so the gun itself has to drop the calls that come too early.
    // At 900 a minute a shot is due every 4 frames, which makes 60 / 4 = 15.
    gun->Fire();
    Frames(1);
  }
  // If every interval slips by one frame, a shot comes each 5 frames and 60 / 5 = 12 are fired.
  // That is still more than the ten hits the barrel needs.
  EXPECT_GE(gun->ShotsFired(), 12);
  EXPECT_LE(gun->ShotsFired(), 16);
  // Passing true makes the lookup find inactive objects too, so null means the barrel is gone and
  // not merely hidden.
  EXPECT_EQ(world().FindByPath("Barrel", true), nullptr) << "ten hits of 10 explode it";
  auto* control = world().Find("Control")->GetComponent<BarrelGameController>();
  EXPECT_EQ(control->barrelsDestroyed, 1) << "once";
  auto* impacts = world().Find("Impacts")->GetComponent<BulletImpacts>();
  // The barrel has the only collider in the scene, so shots fired after the explosion have nothing
  // to hit and the last material stays Metal.
  EXPECT_EQ(impacts->lastMaterial, static_cast<int>(Globals::matID::METAL));
}

TEST_F(ShooterTest, FlashTypesCycleAtMostEveryQuarterSecondWhileMIsHeld) {
  Build(R"({"name": "Gun", "components": [{"type": "controller"}]})");
  Frames(1);
  auto* gun = world().Find("Gun")->GetComponent<controller>();
  auto& in = *world().GetSystem<InputSystem>();
  // The list starts with the type before the key goes down, so the expected 0, 1, 2, 0 holds one
  // start value and three changes.
  std::vector<int> seen{gun->currentMuzzleFlashType};
  in.KeyDown(KeyCode::M);
  // 40 frames are 0.67 s. With 0.25 s, or 15 frames, between changes they fall near frames 1, 16
  // and 31; a fourth would need about frame 46.
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    // Only changes are recorded, so the check does not depend on the exact frame of each one.
    if (gun->currentMuzzleFlashType != seen.back()) seen.push_back(gun->currentMuzzleFlashType);
  }
  in.KeyUp(KeyCode::M);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0})) << "two thirds of a second held: three changes";
}

TEST_F(ShooterTest, DamageKillsIntoARagdollThatGoesAfterItsLifeTime) {
  Build(R"(
    {"name": "Score", "components": [{"type": "ScoreManager"}]},
    {"name": "Dummy", "transform": {"position": [3, 0, 0]},
     "components": [{"type": "DamageManager", "hp": 20, "GiveScore": 7, "DeadBodyLifeTime": 2, "deadbody": ["Ragdoll"]}],
     "children": [{"name": "Hips", "transform": {"position": [0, 1, 0]}}, {"name": "Head", "transform": {"position": [0, 2, 0]}}]})");
  auto* dm = world().Find("Dummy")->GetComponent<DamageManager>();
  EXPECT_FALSE(dm->ApplyDamage(10, {0, 0, 5}, nullptr, 12));
  // The second hit of 10 uses up the 20 hp, and the return value turns from false to true on that
  // hit.
  EXPECT_TRUE(dm->ApplyDamage(10, {0, 0, 5}, nullptr, 12));
  // A hit on a dead character must not report again: the score below has to be 7, not 14.
  EXPECT_TRUE(dm->ApplyDamage(10, {0, 0, 5}, nullptr, 12)) << "already dead: true, nothing changes";
  EXPECT_EQ(dm->hp, 0);
  Frames(1);
  GameObject* ragdoll = world().Find("Ragdoll");
  ASSERT_NE(ragdoll, nullptr);
  // The template gives Head no position, so these numbers can only come from the character: Dummy
  // at x 3 plus its Head child at y 2 gives (3, 2, 0).
  EXPECT_NEAR(world().Find("Ragdoll/Head")->transform()->position().x, 3, 1e-4f) << "posed like the character";
  EXPECT_NEAR(world().Find("Ragdoll/Head")->transform()->position().y, 2, 1e-4f);
  EXPECT_EQ(world().Find("Dummy"), nullptr) << "hidden at once";
  auto* score = world().Find("Score")->GetComponent<ScoreManager>();
  EXPECT_EQ(score->score, 7);
  EXPECT_NEAR(score->lastDistance, 12, 1e-4f);
  // 2.1 s is 126 frames, just past the body's life time of 2 s.
  RunSeconds(2.1f);
  EXPECT_EQ(world().FindByPath("Ragdoll", true), nullptr);
}

TEST_F(ShooterTest, APlayerCharacterReportsNoScore) {
  Build(R"(
    {"name": "Score", "components": [{"type": "ScoreManager"}]},
    {"name": "Hero", "components": [{"type": "DamageManager", "hp": 5, "IsPlayer": true, "deadbody": ["Ragdoll"]}]})");
  // The hit of 10 exceeds the 5 hp. The Hero has no Hips or Head for the ragdoll to copy, yet the
  // ragdoll must still appear.
  world().Find("Hero")->GetComponent<DamageManager>()->ApplyDamage(10, {0, 0, 0}, nullptr, 1);
  Frames(2);
  EXPECT_NE(world().Find("Ragdoll"), nullptr);
  EXPECT_EQ(world().Find("Score")->GetComponent<ScoreManager>()->score, 0);
}

}  // namespace
}  // namespace aq::test
