// Launcher turrets and their projectiles: targeting by tag and range, fire rate, the
// power cost and blood flash of a hit, the gorilla's power gate, and the tower-defence
// uses (no gorilla in the scene, laser mode, enemies without the gorilla's parts).
#include "level/turret/turret.h"

#include "level/gorilla/player_manager.h"
#include "level/turret/bullet.h"
#include "platform/core/world.h"
#include "platform/packages/fx/screen_blood.h"
#include "samples/tower_defence/enemy_turret.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Each test builds a one-turret scene from JSON pieces, lets simulated time run, then reads the
// turret, the shells or the target. SetUp writes the Shell template before Build starts the engine
// with the scene. The timings rest on a few numbers: the first shot comes at once, shells fly at
// 30 units a second, and a target is picked up within half a second. A hit costs the gorilla 5
// power or an EnemyTurret 50 health.
class TurretTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    WriteAsset("templates", "Shell", R"({"name": "Shell", "components": [{"type": "Bullet", "speed": 30}]})");
  }
  // A turret at the origin with the given extra fields, and the given objects.
  void Build(const std::string& turretFields, const std::string& objects) {
    // turretFields is spliced in after the last turret field, so it must start with a comma or be
    // empty; objects needs no leading comma, as one is added when it is not empty.
    WriteScene("T", R"([
      {"name": "Launcher", "tag": "MissileLauncher", "components": [
        {"type": "Turret", "bulletPrefab": "Shell", "partToRotate": {"ref": "Launcher/Head"},
         "firePoint": {"ref": "Launcher/Head/Muzzle"})" + turretFields + R"(}],
       "children": [{"name": "Head", "children": [{"name": "Muzzle", "transform": {"position": [0, 1, 0]}}]}]})" +
                        (objects.empty() ? "" : "," + objects) + "]");
    StartEngine();
    ASSERT_TRUE(engine().Start("T"));
  }
  static std::string GorillaAt(float x, float z, float power = 100) {
    return R"({"name": "Gorilla", "tag": "Player", "transform": {"position": [)" + std::to_string(x) + ", 0, " +
           std::to_string(z) + R"(]}, "components": [{"type": "PlayerManager", "gorillaPower": )" +
           std::to_string(power) + "}]}";
  }
  int LiveShells() {
    int n = 0;
    for (GameObject* go : world().Objects())
      if (go->GetComponent<Bullet>() && !go->IsMarkedForDestroy()) ++n;
    return n;
  }
  Turret& TheTurret() { return *world().Find("Launcher")->GetComponent<Turret>(); }
  PlayerManager& Gorilla() { return *world().Find("Gorilla")->GetComponent<PlayerManager>(); }
};

TEST_F(TurretTest, FiresOnceASecondAtTheGorillaInRangeStartingAtOnce) {
  Build(R"(, "enemyTag": "Player", "range": 100)", GorillaAt(0, 60));
  Frames(1);
  EXPECT_EQ(LiveShells(), 1) << "the first shot comes at once";
  RunSeconds(0.9f);
  EXPECT_EQ(LiveShells(), 1) << "60 units at 30/s: the first shell is still flying";
  // Now about 1.1 s in: the second shot has left at 1 s, and the first shell needs 60 / 30 = 2 s,
  // so both are in the air.
  RunSeconds(0.2f);
  EXPECT_EQ(LiveShells(), 2);
  EXPECT_NEAR(Gorilla().gorillaPower, 100, 1e-4f);
  // Stops at the first hit or after 120 frames, so a shell that does not arrive fails the next
  // check instead of hanging the test.
  for (int i = 0; i < 120 && Gorilla().gorillaPower == 100; ++i) Frames(1);
  EXPECT_NEAR(Gorilla().gorillaPower, 95, 1e-4f) << "one shell arrived";
  EXPECT_NEAR(ScreenBlood::Intensity(), 0.7f, 0.02f) << "the blood overlay flashes";
}

TEST_F(TurretTest, OutOfRangeOrPowerlessItTurnsButHoldsFire) {
  Build(R"(, "enemyTag": "Player", "range": 15)", GorillaAt(20, 0));
  RunSeconds(1);
  EXPECT_EQ(TheTurret().CurrentTarget(), nullptr);
  EXPECT_EQ(LiveShells(), 0);

  world().Find("Gorilla")->transform()->SetPosition({10, 0, 0});
  Gorilla().gorillaPower = 0;
  RunSeconds(2);
  EXPECT_NE(TheTurret().CurrentTarget(), nullptr) << "picked up within 0.5 s";
  EXPECT_EQ(LiveShells(), 0) << "no fire at zero power";
  float heading = world().Find("Launcher/Head")->transform()->eulerAngles().y;
  EXPECT_NEAR(heading, 90.0f, 5.0f) << "still turns toward the gorilla (+X)";
}

TEST_F(TurretTest, TwentyHitsTakeAFullPowerGorillaToZero) {
  // Four shots a second put the twentieth at 19 x 0.25 = 4.75 s, and 5 units of flight add about
  // 0.17 s. The last hit thus lands near 4.92 s, just after the first check at 4.9 s and well
  // before the second at 5.4 s.
  Build(R"(, "enemyTag": "Player", "range": 100, "fireRate": 4)", GorillaAt(0, 5));
  RunSeconds(4.9f);
  EXPECT_GT(Gorilla().gorillaPower, 0.0f);
  RunSeconds(0.5f);
  EXPECT_NEAR(Gorilla().gorillaPower, 0.0f, 1e-4f) << "twenty hits of 5";
}

TEST_F(TurretTest, WithoutAGorillaItFiresAtTaggedEnemiesAndDamagesThem) {
  // No enemyTag is given, so the turret's default tag finds the Enemy objects. Crawler at 10 units
  // is nearer than Rock at about 25.5 and is shot at first.
  Build(R"(, "range": 30)", R"({"name": "Crawler", "tag": "Enemy", "transform": {"position": [0, 0, 10]},
                              "components": [{"type": "EnemyTurret", "startHealth": 120}]},
                             {"name": "Rock", "tag": "Enemy", "transform": {"position": [5, 0, 25]}})");
  // Shots at 0 and 1 s each land about a third of a second later; the third is not due until 2 s,
  // so health is 120 - 2 x 50 = 20.
  RunSeconds(1.5f);
  auto* enemy = world().Find("Crawler")->GetComponent<EnemyTurret>();
  EXPECT_NEAR(enemy->Health(), 20, 1e-3f) << "two shells of 50";
  // A target without an enemy component is hit without harm.
  Destroy(world().Find("Crawler"));
  RunSeconds(2);
  EXPECT_NE(world().Find("Rock"), nullptr);
}

TEST_F(TurretTest, LaserBurnsAndSlowsEnemiesAndDrawsItsBeamAtAnyTarget) {
  Build(R"(, "useLaser": true, "range": 30)",
        R"({"name": "Crawler", "tag": "Enemy", "transform": {"position": [0, 0, 10]},
            "components": [{"type": "EnemyTurret", "startHealth": 100, "startSpeed": 10}]})");
  auto* beam = world().Find("Launcher/Head")->AddComponent<LineRenderer>();
  // Off at the start, so that finding it on later proves the turret switched it.
  beam->SetEnabled(false);
  TheTurret().lineRenderer = beam;
  RunSeconds(1);
  auto* enemy = world().Find("Crawler")->GetComponent<EnemyTurret>();
  EXPECT_NEAR(enemy->Health(), 70, 1.0f) << "30 per second";
  // Still 10 x 0.5 after a second of burning, so the slowing does not build up from frame to
  // frame.
  EXPECT_NEAR(enemy->speed, 5, 1e-4f) << "slowed by half for this frame's move";
  EXPECT_TRUE(beam->enabled());
  EXPECT_NEAR(beam->GetPosition(1).z, 10, 1e-3f);

  // Against a target without an enemy component: no damage, the beam still drawn.
  Destroy(world().Find("Crawler"));
  GameObject* dummy = world().CreateGameObject("Dummy");
  dummy->SetTag("Enemy");
  dummy->transform()->SetPosition({3, 0, 4});
  RunSeconds(1);
  EXPECT_TRUE(beam->enabled());
  EXPECT_NEAR(beam->GetPosition(1).x, 3, 1e-3f);
  Destroy(dummy);
  RunSeconds(1);
  EXPECT_FALSE(beam->enabled()) << "no target: the beam goes off";
}

}  // namespace
}  // namespace aq::test
