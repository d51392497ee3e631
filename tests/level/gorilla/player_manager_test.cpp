// Gorilla controller: the stored skin and its bounds, attacks at the power limit, the
// slow motion of the special attack and what the area blast spawns where.
#include "level/flow/in_game_ui_manager.h"
#include "level/gorilla/player_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/graphics/renderers.h"
#include "platform/input/input_system.h"
#include "platform/physics/colliders.h"
#include "platform/store/active_store.h"
#include "platform/store/store.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Runs PlayerManager on a gorilla built in code and checks its animator triggers, power, body
// constraints, cameras and time scale. MakeGorilla creates the buttons, cameras and attack
// collider as plain objects and keeps them by name in a map, where a later call replaces the
// entries. Tests start an action through InputSystem or a direct call, let time pass and read the
// state back. A stored skin has to be in place before MakeGorilla.
class PlayerManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The tag lets a test count the effects a blast has spawned.
    WriteAsset("templates", "Mark", R"({"name": "Mark", "tag": "Effect"})");
    StartEngine();
  }
  // Returns the gorilla before its first frame, so callers run one before relying on its start-up.
  // Without a body both the rigid body and the collider are left out.
  PlayerManager* MakeGorilla(bool withBody = true) {
    GameObject* go = world().CreateGameObject("Gorilla");
    go->SetTag("Player");
    go->AddComponent<FigureRenderer>()->figure = "Gorilla";
    auto* anim = go->AddComponent<Animator>();
    if (withBody) {
      // No ground is built here, so with gravity the gorilla would fall during the waits of
      // several seconds.
      go->AddComponent<Rigidbody>()->useGravity = false;
      go->AddComponent<BoxCollider>();
    }
    for (const char* name : {"Attack1", "Attack2", "Attack3", "dummyButtons", "DummyJoystick", "AttackVideowatch",
                             "AttackCollider", "CameraMain", "CameraTR"})
      objects[name] = world().CreateGameObject(name);
    // Hidden at first, so an active flag seen later shows that an attack switched the object on.
    for (const char* name : {"dummyButtons", "DummyJoystick", "AttackVideowatch", "AttackCollider", "CameraTR"})
      objects[name]->SetActive(false);
    auto* p = go->AddComponent<PlayerManager>();
    p->Attack1 = objects["Attack1"];
    p->Attack2 = objects["Attack2"];
    p->Attack3 = objects["Attack3"];
    p->dummyButtons = objects["dummyButtons"];
    p->DummyJoystick = objects["DummyJoystick"];
    p->AttackVideowatch = objects["AttackVideowatch"];
    p->AttackCollider = objects["AttackCollider"];
    p->CameraMain = objects["CameraMain"];
    p->CameraTR = objects["CameraTR"];
    p->GorillaMat = {"fur_black", "fur_brown", "fur_silver", "fur_golden", "fur_snow"};
    p->GorillaSkin = go;
    p->animator = anim;
    p->redius = 10;
    p->DestructionEffect = TemplateRef{"Mark"};
    return p;
  }
  std::map<std::string, GameObject*> objects;
};

TEST_F(PlayerManagerTest, StoredSkinDressesTheGorillaAndGivesItsSpecialAttacks) {
  // The stored index picks the skin, and index plus one is the number of special attacks: 2 gives
  // fur_silver and 3. Both 5, one past the last skin, and -1 fall back to index 0 and log an
  // error.
  const struct {
    int stored;
    const char* skin;
    int specials;
    bool error;
  } cases[] = {{0, "fur_black", 1, false}, {2, "fur_silver", 3, false}, {4, "fur_snow", 5, false},
               {5, "fur_black", 1, true},  {-1, "fur_black", 1, true}};
  for (const auto& c : cases) {
    ActiveStore().SetInt("GorillaMat", c.stored);
    LogSink::Clear();
    PlayerManager* p = MakeGorilla();
    Frames(1);
    EXPECT_EQ(p->gameObject()->GetComponent<FigureRenderer>()->skin, c.skin) << c.stored;
    EXPECT_EQ(p->SpecialEffectsCounter, c.specials) << c.stored;
    bool error = false;
    for (const auto& line : LogSink::Lines()) error |= line.isError && line.text.find("GorillaMat") != std::string::npos;
    EXPECT_EQ(error, c.error) << c.stored;
    Destroy(p->gameObject());
    Frames(1);
  }
}

TEST_F(PlayerManagerTest, AttacksNeedMoreThanSixPowerAndAPressWithoutOneLeavesTheJoystickFree) {
  PlayerManager* p = MakeGorilla();
  Frames(1);
  InputSystem* input = InputSystem::Current();
  ASSERT_NE(input, nullptr);
  // The limit is exclusive. At exactly 6 the press starts no attack, but it still sets the lock
  // that the next press runs into.
  p->gorillaPower = 6.0f;
  input->PressButton("Attack1");
  Frames(2);
  EXPECT_FALSE(p->isAttack);
  EXPECT_TRUE(objects["Attack1"]->activeSelf());
  EXPECT_FALSE(p->animator->WasTriggered("isAttack"));
  // The press lock still holds for 1 s: a second press now does nothing even with power.
  p->gorillaPower = 6.5f;
  input->PressButton("Attack2");
  Frames(2);
  EXPECT_FALSE(p->animator->WasTriggered("isAttack2"));
  // Together with the frames already run, this outlasts the lock of the first press.
  RunSeconds(1.0f);
  input->PressButton("Attack2");
  Frames(2);
  EXPECT_TRUE(p->isAttack);
  EXPECT_TRUE(p->animator->WasTriggered("isAttack2"));
  // The attack pins the body completely. Once it is over only the rotation stays frozen, so the
  // gorilla can move again.
  EXPECT_EQ(p->gameObject()->GetComponent<Rigidbody>()->constraints, RigidbodyConstraints::FreezeAll);
  // The attack collider is on for only part of the attack: active about half a second in, off
  // again a second later.
  RunSeconds(0.5f);
  EXPECT_TRUE(objects["AttackCollider"]->activeSelf());
  RunSeconds(1.0f);
  EXPECT_FALSE(objects["AttackCollider"]->activeSelf());
  EXPECT_FALSE(p->isAttack);
  EXPECT_TRUE(objects["Attack1"]->activeSelf());
  EXPECT_EQ(p->gameObject()->GetComponent<Rigidbody>()->constraints, RigidbodyConstraints::FreezeRotation);
}

TEST_F(PlayerManagerTest, WithoutARigidBodyTheGorillaSaysSoAndStillAttacks) {
  LogSink::Clear();
  PlayerManager* p = MakeGorilla(/*withBody=*/false);
  Frames(1);
  EXPECT_TRUE(LogSink::Contains("A RigidBody component is required on this game object."));
  // An attack normally freezes the body's constraints, so this call checks that it also runs to
  // its end with no body to freeze.
  p->OnAttackPress();
  RunSeconds(1.5f);
  EXPECT_TRUE(p->animator->WasTriggered("isAttack"));
  EXPECT_FALSE(p->isAttacked);
}

TEST_F(PlayerManagerTest, SpecialAttackEndsOnlyTheSlowMotionItSet) {
  // With -1 nothing else touches the scale, and the attack puts back 1. The 0.3 set midway is no
  // longer the attack's own 0.4, so it must survive the end of the leap.
  const struct {
    float setDuring;  // another scale set while the leap runs; < 0: none
    float after;
  } cases[] = {{-1.0f, 1.0f}, {0.3f, 0.3f}};
  for (const auto& c : cases) {
    Time::SetTimeScale(1);
    PlayerManager* p = MakeGorilla();
    Frames(1);
    p->OnJumpPress();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f);
    EXPECT_TRUE(objects["CameraTR"]->activeSelf());
    EXPECT_FALSE(objects["CameraMain"]->activeSelf());
    // The first skin gives a single special attack, and this press has used it.
    EXPECT_EQ(p->SpecialEffectsCounter, 0);
    RunSeconds(3.0f);  // 1.2 s of scaled time: still leaping
    if (c.setDuring >= 0) Time::SetTimeScale(c.setDuring);
    // Even at a scale of 0.3 this is 4.5 s of scaled time, enough for the leap to end in both
    // cases.
    RunSeconds(15.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), c.after);
    EXPECT_TRUE(p->CanSpecialAttack());
    EXPECT_TRUE(objects["CameraMain"]->activeSelf());
    // With no special attack left, AttackVideowatch is shown in place of Attack3, although
    // CanSpecialAttack is true again.
    EXPECT_TRUE(objects["AttackVideowatch"]->activeSelf());
    EXPECT_FALSE(objects["Attack3"]->activeSelf());
    Destroy(p->gameObject());
    // The next round overwrites the map entries, after which these objects could no longer be
    // reached through it.
    for (auto& [name, go] : objects) Destroy(go);
    Frames(1);
  }
}

TEST_F(PlayerManagerTest, AreaBlastFellsBySmashTagsAndShowsASmallBuildingsDestructionAtTheGorilla) {
  PlayerManager* p = MakeGorilla();
  // Away from the origin, so the effect's x tells the gorilla's place, 100, from the building's
  // 104 and from a default 0.
  p->gameObject()->transform()->SetPosition({100, 0, 0});
  auto place = [&](const char* name, const char* tag, Vector3 at) {
    GameObject* go = world().CreateGameObject(name);
    go->SetTag(tag);
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider>();
    return go;
  };
  // With redius 10, Small at 4 units, Person at 5 and Sign at 3 are in reach, while Far at 40 is
  // not. Sign shows that the tag decides as well as the distance.
  GameObject* small = place("Small", "SmallBuilding", {104, 0, 0});
  GameObject* human = place("Person", "Human", {100, 0, 5});
  GameObject* far = place("Far", "Building", {100, 0, 40});
  GameObject* other = place("Sign", "Untagged", {97, 0, 0});
  Frames(2);
  p->gorillaPower = 50;
  p->BombEffect();
  EXPECT_TRUE(small->IsMarkedForDestroy());
  EXPECT_TRUE(human->IsMarkedForDestroy());
  EXPECT_FALSE(far->IsMarkedForDestroy());
  EXPECT_FALSE(other->IsMarkedForDestroy());
  EXPECT_FLOAT_EQ(p->gorillaPower, 60.0f);
  std::vector<GameObject*> marks = world().FindGameObjectsWithTag("Effect");
  // Two objects were felled but only one mark appears, so the person leaves none. The assertion
  // also guards the index below.
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_FLOAT_EQ(marks[0]->transform()->position().x, 100.0f);
}

}  // namespace
}  // namespace aq::test
