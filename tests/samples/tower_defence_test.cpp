// The tower-defence template: money for builds, upgrades and sales, enemies removed
// exactly once, the wave spawner's timing and its single routine, the first result
// standing, and the screens' read-outs, locks and camera limits.
#include "platform/core/world.h"
#include "platform/packages/tower_defence/build_manager.h"
#include "platform/packages/tower_defence/waypoints.h"
#include "platform/store/active_store.h"
#include "samples/tower_defence/enemy_turret.h"
#include "samples/tower_defence/game_manager.h"
#include "samples/tower_defence/node.h"
#include "samples/tower_defence/player_stats.h"
#include "samples/tower_defence/screens/complete_level.h"
#include "samples/tower_defence/screens/level_selector.h"
#include "samples/tower_defence/wave_spawner.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Money, Lives, Rounds and EnemiesAlive are static members. Tests that need other values set them
// after Build, since the scene's start values are in place by then.
class TowerDefenceTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    WriteAsset("templates", "Gun", R"({"name": "Gun"})");
    WriteAsset("templates", "BigGun", R"({"name": "BigGun"})");
    WriteAsset("templates", "Walker", R"({"name": "Walker", "tag": "Enemy", "components": [
      {"type": "EnemyTurret", "startSpeed": 10, "worth": 25}, {"type": "EnemyMovement"}]})");
  }
  // Stats, manager and spawner, a node, and a straight path of 20 units along +x.
  void Build(const std::string& waves = "[]", const std::string& extra = "") {
    // The waves text is pasted in as a JSON array. The extra text follows the last object, so it
    // has to begin with a comma unless it is empty.
    WriteScene("TD", R"([
      {"name": "Master", "components": [{"type": "PlayerStats", "startMoney": 400, "startLives": 20},
        {"type": "GameManager", "gameOverUI": {"ref": "Over"}, "completeLevelUI": {"ref": "Done"}},
        {"type": "BuildManager"},
        {"type": "WaveSpawner", "spawnPoint": {"ref": "Start"}, "timeBetweenWaves": 5,
         "gameManager": {"ref": "Master", "component": "GameManager"}, "waves": )" + waves + R"(}]},
      {"name": "Start"},
      {"name": "Path", "components": [{"type": "Waypoints"}], "children": [
        {"name": "P0", "transform": {"position": [10, 0, 0]}}, {"name": "P1", "transform": {"position": [20, 0, 0]}}]},
      {"name": "Spot", "components": [{"type": "Node"}]},
      {"name": "Over", "active": false}, {"name": "Done", "active": false})" + extra + "]");
    StartEngine();
    ASSERT_TRUE(engine().Start("TD"));
    // One frame runs before the test goes on, so that the components have started when it reads or
    // changes their values.
    Frames(1);
  }
  Node& Spot() { return *world().Find("Spot")->GetComponent<Node>(); }
  static TurretBlueprint Blueprint(int cost, int upgradeCost) {
    TurretBlueprint bp;
    bp.prefab = {"Gun"};
    bp.upgradedPrefab = {"BigGun"};
    bp.cost = cost;
    bp.upgradeCost = upgradeCost;
    return bp;
  }
  // Counts by exact name, so "Gun" does not include "BigGun". Objects marked for destroy can still
  // be in the list and are left out.
  int Count(const char* name) {
    int n = 0;
    for (GameObject* go : world().Objects())
      if (go->name == name && !go->IsMarkedForDestroy()) ++n;
    return n;
  }
};

// The money goes 100 to 0 for the build, is set to 150, goes to 0 for the upgrade and ends at 50
// after the sale.
TEST_F(TowerDefenceTest, BuildUpgradeAndSellPayAndRefundTheRightAmounts) {
  Build();
  EXPECT_EQ(Blueprint(75, 0).GetSellAmount(), 37) << "rounded toward zero";
  PlayerStats::Money = 100;
  Spot().BuildTurret(Blueprint(100, 150));
  EXPECT_EQ(PlayerStats::Money, 0) << "exactly the cost builds and leaves 0";
  EXPECT_TRUE(Spot().turret);
  // With 0 money the upgrade costing 150 is refused: a message is logged and the node keeps its
  // first turret.
  Spot().UpgradeTurret();
  EXPECT_TRUE(LogSink::Contains("Not enough money to upgrade that!"));
  EXPECT_FALSE(Spot().isUpgraded);
  PlayerStats::Money = 150;
  Spot().UpgradeTurret();
  Frames(1);
  EXPECT_EQ(PlayerStats::Money, 0);
  EXPECT_EQ(Count("BigGun"), 1);
  // The upgrade has to replace the old turret, not put a second one on the same node.
  EXPECT_EQ(Count("Gun"), 0);
  Spot().SellTurret();
  Frames(1);
  // 100 / 2 = 50; counting the upgrade as well would give (100 + 150) / 2 = 125.
  EXPECT_EQ(PlayerStats::Money, 50) << "half the build price; the upgrade does not count";
  EXPECT_FALSE(Spot().turret);
  EXPECT_FALSE(Spot().isUpgraded) << "a new turret on the node can be upgraded again";
}

TEST_F(TowerDefenceTest, AnEnemyIsRemovedOnceWhetherKilledOrThrough) {
  Build();
  // The walker below is made by hand and not by the spawner, so the count is set by hand too.
  // Starting at 2 tells one removal (1 left) from a double one (0 left).
  WaveSpawner::EnemiesAlive = 2;
  GameObject* e = Instantiate(TemplateRef{"Walker"}, {0, 0, 0}, Math::Identity());
  auto* enemy = e->GetComponent<EnemyTurret>();
  // Lets the enemy start before it takes damage.
  Frames(1);
  PlayerStats::Money = 0;
  enemy->TakeDamage(150);
  enemy->TakeDamage(50);  // already dying: no second bounty
  // For an enemy that is already dead ReachEnd returns false and takes no life, so Lives stays at
  // 20 and the alive count drops only once.
  EXPECT_TRUE(enemy->ReachEnd() == false) << "killed and at the end on the same step";
  EXPECT_EQ(PlayerStats::Money, 25);
  EXPECT_EQ(PlayerStats::Lives, 20);
  EXPECT_EQ(WaveSpawner::EnemiesAlive, 1);
}

TEST_F(TowerDefenceTest, WavesSpawnAtTheirRateAndTheLastCompletesTheLevel) {
  Build(R"([{"enemy": "Walker", "count": 3, "rate": 2}])");
  RunSeconds(2.0f);  // the first countdown
  Frames(1);
  EXPECT_EQ(Count("Walker"), 1);
  RunSeconds(0.5f);
  EXPECT_EQ(Count("Walker"), 2) << "0.5 s apart";
  RunSeconds(0.5f);
  EXPECT_EQ(Count("Walker"), 3);
  EXPECT_EQ(WaveSpawner::EnemiesAlive, 3);
  EXPECT_EQ(PlayerStats::Rounds, 1);
  // The walkers reach the end of the 20-unit path and cost three lives; with the last
  // wave through, the level is complete.
  RunSeconds(3);
  EXPECT_EQ(PlayerStats::Lives, 17);
  EXPECT_EQ(WaveSpawner::EnemiesAlive, 0);
  EXPECT_TRUE(world().FindByPath("Done", true)->activeSelf());
  EXPECT_FALSE(world().FindByPath("Over", true)->activeSelf());
  // A later game over changes nothing: the first result stands.
  PlayerStats::Lives = 0;
  // No lives left would normally show the game-over screen; here the level is already won, so it
  // has to stay hidden.
  Frames(2);
  EXPECT_FALSE(world().FindByPath("Over", true)->activeSelf());
}

TEST_F(TowerDefenceTest, OneSpawnRoutineAtATimeEvenWhenAWaveOutlastsTheCountdown) {
  // Two enemies 10 s apart, killed as they come: the wave is gone at 12 s while its
  // routine still waits until 22 s, and the 5 s countdown runs out at 17 s. The wave is
  // not spawned a second time; the next wave follows the routine.
  Build(R"([{"enemy": "Walker", "count": 2, "rate": 0.1}, {"enemy": "Walker", "count": 1, "rate": 1}])");
  // Passes over enemies that have not started yet and those already dying, so each one is killed
  // once, on the first call that finds it started.
  auto killAll = [this] {
    for (GameObject* go : world().FindGameObjectsWithTag("Enemy"))
      if (auto* e = go->GetComponent<EnemyTurret>(); e && e->started() && !e->IsDead()) e->TakeDamage(1000);
  };
  // 20 s lies between the end of the countdown at 17 s and the end of the routine at 22 s, the
  // span in which a second routine could wrongly begin.
  for (int i = 0; i < 60 * 20; ++i) {
    killAll();
    Frames(1);
  }
  EXPECT_EQ(PlayerStats::Rounds, 1);
  // Two bounties of 25 on top of the starting 400 make 450; a repeated wave would pay more.
  EXPECT_EQ(PlayerStats::Money, 400 + 2 * 25) << "the first wave spawned once";
  // Four more seconds lead to 24 s, past the routine's end at 22 s, so the second wave has begun.
  for (int i = 0; i < 60 * 4; ++i) {
    killAll();
    Frames(1);
  }
  EXPECT_EQ(PlayerStats::Rounds, 2);
}

TEST_F(TowerDefenceTest, TheLastLifeEndsTheGameOnTheNextFrameAndAWinAfterItDoesNothing) {
  Build(R"([{"enemy": "Walker", "count": 1, "rate": 1}])");
  PlayerStats::Lives = 1;
  // The walker comes at about 2 s and needs 2 s for the path, so the last life goes near 4 s and
  // half a second is left for the game over to show.
  RunSeconds(4.5f);
  EXPECT_TRUE(world().FindByPath("Over", true)->activeSelf());
  world().Find("Master")->GetComponent<GameManager>()->WinLevel();
  EXPECT_FALSE(world().FindByPath("Done", true)->activeSelf());
}

TEST_F(TowerDefenceTest, LevelReachedOnlyRisesAndLocksTheLaterButtons) {
  Build("[]", R"(,
    {"name": "Complete", "components": [{"type": "CompleteLevel", "nextLevel": "TD", "levelToUnlock": 2}]},
    {"name": "B1", "components": [{"type": "Button"}]}, {"name": "B2", "components": [{"type": "Button"}]},
    {"name": "B3", "components": [{"type": "Button"}]}, {"name": "B4", "components": [{"type": "Button"}]},
    {"name": "B5", "components": [{"type": "Button"}]})");
  // Stored before the selector's first frame, in which it locks the buttons.
  ActiveStore().SetInt("levelReached", 3);
  auto* selector = world().CreateGameObject("Selector")->AddComponent<LevelSelector>();
  // The order of the list gives the level numbers: the first button stands for level 1, so with 3
  // reached the first three are open and the last two locked.
  for (const char* b : {"B1", "B2", "B3", "B4", "B5"}) selector->levelButtons.emplace_back(world().Find(b)->GetComponent<Button>());
  Frames(1);
  std::vector<bool> open;
  for (const char* b : {"B1", "B2", "B3", "B4", "B5"}) open.push_back(world().Find(b)->GetComponent<Button>()->interactable);
  EXPECT_EQ(open, (std::vector<bool>{true, true, true, false, false}));
  // This screen unlocks level 2, but 3 is stored already, so the larger number has to stay.
  world().Find("Complete")->GetComponent<CompleteLevel>()->Continue();
  EXPECT_EQ(ActiveStore().GetInt("levelReached", 1), 3) << "never lowered by an earlier level";
}

TEST(WaveSpawnerText, CountdownHasTwoIntegerDigitsAndTwoDecimals) {
  // As a float 4.37 is slightly below 4.37, so the text has to be rounded; cutting it off would
  // give 04.36.
  EXPECT_EQ(WaveSpawner::FormatCountdown(4.37f), "04.37");
  EXPECT_EQ(WaveSpawner::FormatCountdown(12.5f), "12.50");
  EXPECT_EQ(WaveSpawner::FormatCountdown(0), "00.00");
}

}  // namespace
}  // namespace aq::test
