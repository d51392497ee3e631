// The smash rules: what the hit-box does to each kind of city object, the two bonuses,
// sturdy buildings, and the target marker's count (with and without a map canvas, and
// when its scene unloads).
#include <gtest/gtest.h>

#include "level/flow/in_game_ui_manager.h"
#include "level/gorilla/player_manager.h"
#include "level/inhabitants/roam_anim1.h"
#include "level/smash/attack_collider.h"
#include "level/smash/building_detection.h"
#include "level/smash/map_marker.h"
#include "level/smash/smash_rewards.h"
#include "platform/anim/animation.h"
#include "platform/core/world.h"
#include "platform/scene/scene_system.h"
#include "progress/stored_keys.h"
#include "platform/ui/ui_components.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Builds a small level scene and strikes objects by calling HitObject directly, so no test depends
// on physics contacts. StartLevel must run first: it writes the templates and scene, starts the
// engine and fills the three shared pointers. Tests then set power and time, strike a tagged
// object and read the effects. The smash bonus arrives within the call, while a MapMarker target
// is counted and paid in a later frame, so those checks run frames first.
class SmashRulesTest : public EngineFixture {
 protected:
  // A level flow, a gorilla with its rubble templates, a hit-box with its effects, and
  // (unless withMap is false) a map canvas with a marker group.
  void StartLevel(bool withMap = true) {
    for (const char* t : {"Rubble", "SmallRubble", "Glass", "Spark", "Boom"})
      WriteAsset("templates", t, std::string(R"({"name": ")") + t + R"("})");
    // The text opens with a comma because it is appended after the HitBox object; the empty string
    // leaves a valid array.
    std::string map = withMap ? R"(,
      {"name": "Map", "components": [{"type": "Canvas"},
         {"type": "MapCanvasController", "markerGroup": {"ref": "Map/Markers", "component": "RectTransform"}}],
       "children": [{"name": "Markers", "components": [{"type": "RectTransform"}]}]})"
                              : "";
    WriteScene("L", R"([
      {"name": "Level", "components": [{"type": "InGameUIManager"}]},
      {"name": "Gorilla", "tag": "Player", "components": [{"type": "PlayerManager",
         "DummyBuilding": "Rubble", "smallDummyBuilding": "SmallRubble", "ElectricDamageEffect": "Spark"}]},
      {"name": "HitBox", "components": [{"type": "attackCollider",
         "ParticleGlass": "Glass", "ElectricDamageEffect": "Spark", "basicHitExp": "Boom"}]})" +
                        map + "]");
    StartEngine();
    keys::Set(keys::TargetValue, 10);  // no success while the rules are probed
    bool started = engine().Start("L");
    std::string log;
    for (const LogLine& line : LogSink::Lines()) log += line.text + "\n";
    ASSERT_TRUE(started) << log;
    Frames(1);
    level_ = InGameUIManager::Instance();
    gorilla_ = PlayerManager::Instance();
    hitBox_ = world().Find("HitBox")->GetComponent<attackCollider>();
    ASSERT_TRUE(level_ && gorilla_ && hitBox_);
  }

  void Set(float power, float time) {
    gorilla_->gorillaPower = power;
    level_->TimeValue = time;
  }

  GameObject* Object(const char* name, const char* tag, Vector3 at = {20, 0, 0}) {
    GameObject* go = world().CreateGameObject(name);
    go->SetTag(tag);
    go->transform()->SetPosition(at);
    return go;
  }

  // Matches by prefix, so a copy with a suffix after the template's name would count too, while
  // SmallRubble is not taken for Rubble. Objects marked for destruction may still be listed in the
  // world and are left out.
  int Count(std::string_view name) const {
    int n = 0;
    for (GameObject* go : engine_->world().Objects())
      if (go->name.starts_with(name) && !go->IsMarkedForDestroy()) ++n;
    return n;
  }

  // Borrowed pointers into the running world, null until StartLevel has filled them.
  InGameUIManager* level_ = nullptr;
  PlayerManager* gorilla_ = nullptr;
  attackCollider* hitBox_ = nullptr;
};

TEST_F(SmashRulesTest, BonusesPayOnlyBelowTheirThresholds) {
  StartLevel();
  struct Case {
    void (*bonus)();
    float power, time, wantPower, wantTime;
  };
  // The smash bonus adds 5 power and 10 seconds: 89 and 105 become 94 and 115, while 90 and 110
  // gain nothing. The target bonus has two power steps, 25 at 74 and 20 at 76, and nothing at 80;
  // its 20 seconds turn 99 into 119 and are not paid at 100.
  const Case cases[] = {
      {SmashRewards::SmashBonus, 89, 105, 94, 115},
      {SmashRewards::SmashBonus, 90, 110, 90, 110},
      {SmashRewards::TargetBonus, 74, 99, 99, 119},
      {SmashRewards::TargetBonus, 76, 99, 96, 119},
      {SmashRewards::TargetBonus, 80, 100, 80, 100},
  };
  for (const Case& c : cases) {
    Set(c.power, c.time);
    // No frame runs between setting and reading, so the level's countdown cannot disturb the exact
    // times.
    c.bonus();
    EXPECT_FLOAT_EQ(gorilla_->gorillaPower, c.wantPower) << c.power << " power, " << c.time << " s";
    EXPECT_FLOAT_EQ(level_->TimeValue, c.wantTime) << c.power << " power, " << c.time << " s";
  }
}

TEST_F(SmashRulesTest, EachTagMeetsItsOwnRule) {
  StartLevel();
  struct Case {
    const char* tag;
    bool destroyed;
    bool smashBonus;
    const char* rubble;
  };
  // A null rubble name means rubble is not checked for that tag. The lower-case building row shows
  // that tags are case-sensitive: it is left standing and pays nothing.
  const Case cases[] = {
      {"Building", true, true, "Rubble"},        {"SmallBuilding", true, true, "SmallRubble"},
      {"MissileLauncher", true, true, "SmallRubble"}, {"car", true, false, nullptr},
      {"StaticCar", true, false, nullptr},       {"Human", true, false, nullptr},
      {"Untagged", false, false, nullptr},       {"building", false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Set(50, 60);
    GameObject* other = Object("Other", c.tag);
    // Rubble from earlier rows may still lie about: SmallBuilding and MissileLauncher both leave
    // SmallRubble, so the check is for one more than before.
    int rubbleBefore = c.rubble ? Count(c.rubble) : 0;
    hitBox_->HitObject(other);
    EXPECT_EQ(other->IsMarkedForDestroy(), c.destroyed);
    EXPECT_FLOAT_EQ(gorilla_->gorillaPower, c.smashBonus ? 55.0f : 50.0f);
    EXPECT_FLOAT_EQ(level_->TimeValue, c.smashBonus ? 70.0f : 60.0f);
    if (c.rubble) {
      EXPECT_EQ(Count(c.rubble), rubbleBefore + 1);
    }
    Destroy(other);
    Frames(1);
  }
  EXPECT_TRUE(LogSink::Contains("Car Attacked"));
  EXPECT_TRUE(LogSink::Contains("Collided"));
}

TEST_F(SmashRulesTest, SturdyBuildingStandsUntilItsFifthContact) {
  StartLevel();
  GameObject* building = Object("Tower", "Building");
  auto* detection = building->AddComponent<BuildingDetection>();
  // Set by hand in place of real contacts; the rule compares this count with 5 when the blow
  // lands.
  detection->counter = 3;
  Set(50, 60);
  int booms = Count("Boom"), sparks = Count("Spark");
  hitBox_->HitObject(building);
  EXPECT_FALSE(building->IsMarkedForDestroy()) << "counter 3 is below 5";
  EXPECT_EQ(Count("Boom"), booms + 1) << "the hit effects still show";
  EXPECT_EQ(Count("Spark"), sparks + 1);
  EXPECT_FLOAT_EQ(gorilla_->gorillaPower, 50.0f) << "no bonus for a blow that fells nothing";

  detection->counter = 5;
  hitBox_->HitObject(building);
  EXPECT_TRUE(building->IsMarkedForDestroy());
  // Totals, not differences: the first blow must have left no rubble and no glass.
  EXPECT_EQ(Count("Rubble"), 1);
  EXPECT_EQ(Count("Glass"), 1);
}

TEST_F(SmashRulesTest, StruckAnimalFallsDeadAndStays) {
  StartLevel();
  GameObject* dino = Object("Dino", "DinoChild3", {40, 0, 40});
  auto* anim = dino->AddComponent<Animation>();
  anim->clips = {{"Idle", 1, true}, {"DieNew", 1, false}};
  auto* roam = dino->AddComponent<RoamAnim1>();
  roam->Animal1 = dino;
  Frames(1);
  hitBox_->HitObject(dino);
  EXPECT_TRUE(roam->Is_Died);
  EXPECT_TRUE(anim->IsPlaying("DieNew"));
  RunSeconds(5);
  EXPECT_NE(world().Find("Dino"), nullptr) << "no removal routine runs for a struck animal";

  // Without its clip or its component the rule skips only those steps.
  GameObject* bare = Object("Bare", "DinoChild3");
  hitBox_->HitObject(bare);
  EXPECT_FALSE(bare->IsMarkedForDestroy());
}

TEST_F(SmashRulesTest, DestroyedTargetCountsOncePaysAndRemovesItsPicture) {
  StartLevel();
  GameObject* target = Object("Target", "car");
  auto* marker = target->AddComponent<MapMarker>();
  marker->markerSprite = "circle";
  // The sprite is set before this frame, in which the marker's picture must appear.
  Frames(1);
  GameObject* picture = world().FindByPath("Map/Markers/Marker", true);
  ASSERT_NE(picture, nullptr) << "the marker's picture sits in the canvas's marker group";
  EXPECT_EQ(picture->GetComponent<RectTransform>()->sizeDelta, Vector2(6.5f, 6.5f));

  // Values low enough for the target bonus to pay in full: 74 + 25 = 99 power and 99 + 20 = 119
  // seconds.
  Set(74, 99);
  hitBox_->HitObject(target);
  EXPECT_FLOAT_EQ(gorilla_->gorillaPower, 74.0f) << "a car pays no smash bonus";
  // The blow only marks the target for destruction; the count and the bonus follow in this frame.
  Frames(1);
  EXPECT_EQ(level_->TargetAchived, 1);
  // The frame's countdown ran after the bonus; allow for a frame of it.
  EXPECT_NEAR(level_->TimeValue, 119.0f, 0.05f);
  EXPECT_FLOAT_EQ(gorilla_->gorillaPower, 99.0f);
  Frames(1);  // the picture goes at the end of the next frame
  EXPECT_EQ(world().FindByPath("Map/Markers/Marker", true), nullptr);
  // At 99 power and about 119 seconds the bonus would pay nothing more, so the counter is what
  // would reveal a second count.
  EXPECT_EQ(level_->TargetAchived, 1) << "counted once";
}

TEST_F(SmashRulesTest, TargetWithoutMapCanvasStaysAndStillCounts) {
  StartLevel(/*withMap=*/false);
  GameObject* target = Object("Target", "Building");
  target->AddComponent<MapMarker>();  // no sprite either: one error line, then on
  Frames(2);
  EXPECT_TRUE(LogSink::Contains(" Please, specify the marker sprite."));
  ASSERT_NE(world().Find("Target"), nullptr) << "a missing map canvas never destroys a target";
  hitBox_->HitObject(target);
  Frames(1);
  EXPECT_EQ(level_->TargetAchived, 1);
}

TEST_F(SmashRulesTest, TargetsOfAnUnloadingSceneCountNothing) {
  StartLevel();
  WriteScene("Other", "[]");
  GameObject* target = Object("Target", "Building");
  target->AddComponent<MapMarker>()->markerSprite = "circle";
  Frames(1);
  // The level flow outlives the scene here, so a wrong count would show.
  DontDestroyOnLoad(world().Find("Level"));
  // The load removes the target along with its scene; the two frames give its marker time to
  // report, which it must not do here.
  SceneManager::LoadScene("Other");
  Frames(2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Other");
  EXPECT_EQ(level_->TargetAchived, 0);
}

}  // namespace
}  // namespace aq::test
