// Character capsule: landing and the grounded flag, sliding along walls,
// ledges and slopes against its limits, ceilings, triggers and overlaps.
#include "physics_test_scene.h"

namespace aq::physics_test {
namespace {

// Capsule 2 tall, radius 0.5, with its feet at the position.
class PhysicsCharacter : public PhysicsScene {
 protected:
  // The centre offset of 1 lifts the capsule half its height, so the position is its lowest point
  // and tests can read Position().y as the height of the feet. Keys identify characters in events
  // and ray hits, so a test with two characters gives each its own.
  BodyId AddCharacter(Vector3 at, std::uint64_t key = 99) {
    CharacterDesc c;
    c.userKey = key;
    c.center = {0, 1, 0};
    c.position = at;
    return world.AddCharacter(c);
  }

  // Moves by the same displacement every step; returns the last result.
  PhysicsWorld::MoveResult Walk(BodyId id, Vector3 perStep, int steps, bool* sawSides = nullptr) {
    PhysicsWorld::MoveResult r;
    for (int i = 0; i < steps; ++i) {
      r = world.MoveCharacter(id, perStep);
      // The flag is only ever set here, so one side hit at any step survives to the end. The
      // caller must start it at false.
      if (sawSides != nullptr && r.collidedSides) *sawSides = true;
      // The world steps after each move, so the returned result describes the last move and not
      // what that final step did.
      world.Step(kStep);
    }
    return r;
  }

  // Static ramp at the given angle whose top face rises along +x from (startX, 0, 0).
  void AddRamp(float degrees, float startX) {
    const float a = degrees * Math::Deg2Rad;
    const Vector3 along(std::cos(a), std::sin(a), 0), normal(-std::sin(a), std::cos(a), 0);
    // Half the length along the slope minus half the thickness along the normal puts the lower
    // edge of the top face at (startX, 0). For 20 degrees and startX 1.5 the centre is about
    // (7.31, 1.58).
    BodyDesc d = BoxDesc(2, Vector3(startX, 0, 0) + along * 6.0f - normal * 0.5f, {12, 1, 8});
    d.rotation = Math::Euler({0, 0, degrees});
    Add(d);
  }
};

TEST_F(PhysicsCharacter, FallsLandsAndStaysGrounded) {
  AddFloor();
  const BodyId c = AddCharacter({0, 3, 0});
  PhysicsWorld::MoveResult r = world.MoveCharacter(c, {0, -0.1f, 0});
  EXPECT_FALSE(r.grounded) << "in the air";
  EXPECT_FALSE(world.IsGrounded(c));
  // Forty steps ask for 4 units of fall with only 2.9 left, so the later moves press against the
  // floor and the last result is that of a resting character.
  r = Walk(c, {0, -0.1f, 0}, 40);
  EXPECT_TRUE(r.grounded);
  EXPECT_TRUE(world.IsGrounded(c));
  EXPECT_NEAR(Position(c).y, 0.02f, 0.015f) << "rests a skin above the floor";
  EXPECT_TRUE(world.MoveCharacter(c, {0, 0, 0}).grounded) << "standing still on the floor is grounded";
  EXPECT_TRUE(Walk(c, {0.1f, 0, 0}, 10).grounded) << "walking level keeps ground contact";
  EXPECT_NEAR(Position(c).y, 0.02f, 0.015f);
}

TEST_F(PhysicsCharacter, InTheAirItLandsOnlyByMovingDown) {
  // A skin above the floor, within reach of the landing probe, but not grounded yet.
  AddFloor();
  const BodyId c = AddCharacter({0, 0.03f, 0});
  struct Case {
    const char* what;
    Vector3 move;
    bool grounded;
  };
  // The cases share one character and run in order, each starting from the state the last one
  // left. The first and fourth make the same level move with opposite results, because only the
  // third has grounded the character in between.
  const Case cases[] = {
      {"level move in the air", {0.1f, 0, 0}, false},
      {"rising", {0, 0.001f, 0}, false},
      {"moving down lands", {0.1f, -0.1f, 0}, true},
      {"then a level move keeps the ground", {0.1f, 0, 0}, true},
      {"and standing still", {0, 0, 0}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(world.MoveCharacter(c, k.move).grounded, k.grounded);
    EXPECT_EQ(world.IsGrounded(c), k.grounded);
  }
}

TEST_F(PhysicsCharacter, SlidesAlongAWallItWalksInto) {
  AddFloor();
  Add(BoxDesc(2, {2, 1, 0}, {1, 4, 40}));  // wall face at x = 1.5
  const BodyId c = AddCharacter({0, 0.02f, 0});
  bool sides = false;
  // The sideways moves ask for 4 units in both x and z, while the small downward part keeps the
  // feet pressed to the floor.
  Walk(c, {0.1f, -0.05f, 0.1f}, 40, &sides);
  const Vector3 p = Position(c);
  EXPECT_TRUE(sides);
  // The face at 1.5 less the radius 0.5 gives 1.0, and the tolerance leaves room for the skin.
  EXPECT_NEAR(p.x, 1.0f, 0.03f) << "stopped at the wall";
  EXPECT_NEAR(p.z, 4.0f, 0.05f) << "kept all of the motion along the wall";
  EXPECT_TRUE(world.IsGrounded(c));
}

struct LedgeCase {
  const char* name;
  float height;
  bool climbs;
};

class PhysicsLedge : public PhysicsCharacter, public ::testing::WithParamInterface<LedgeCase> {};

TEST_P(PhysicsLedge, ClimbsOnlyUpToTheStepOffset) {
  const LedgeCase& c = GetParam();
  AddFloor();
  // Centring the box at half its height puts its base on the floor and its top at exactly the
  // height under test.
  Add(BoxDesc(2, {4, c.height * 0.5f, 0}, {4, c.height, 8}));  // ledge from x = 2
  const BodyId ch = AddCharacter({0, 0.02f, 0});
  // The character starts a skin above the floor, so two downward moves ground it before it meets
  // the ledge.
  Walk(ch, {0, -0.1f, 0}, 2);
  // Thirty moves of 0.1 would end at x = 3, on top of the ledge, which runs to x = 6. The bound of
  // 2.9 allows little loss while climbing.
  Walk(ch, {0.1f, -0.1f, 0}, 30);
  const Vector3 p = Position(ch);
  if (c.climbs) {
    EXPECT_GT(p.x, 2.9f);
    EXPECT_NEAR(p.y, c.height + 0.02f, 0.03f);
  } else {
    // A blocked capsule stops with its axis one radius before the ledge: 2 - 0.5 = 1.5.
    EXPECT_NEAR(p.x, 1.5f, 0.03f);
    EXPECT_NEAR(p.y, 0.02f, 0.03f);
  }
  EXPECT_TRUE(world.IsGrounded(ch));
}

// The name becomes part of the test's name, so it must be unique in the suite and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsLedge,
                         ::testing::Values(LedgeCase{"Kerb", 0.15f, true}, LedgeCase{"Stair", 0.28f, true},
                                           LedgeCase{"Crate", 0.5f, false}, LedgeCase{"Wall", 3.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SlopeCase {
  const char* name;
  float degrees;
  float slopeLimit;
  bool climbs;
};

class PhysicsSlope : public PhysicsCharacter, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(PhysicsSlope, WalksUpOnlyWalkableSlopes) {
  const SlopeCase& c = GetParam();
  AddFloor();
  AddRamp(c.degrees, 1.5f);
  const BodyId ch = AddCharacter({0, 0.02f, 0});
  // Only the slope limit differs between cases, in degrees like the ramp angle; the other two
  // limits stay fixed.
  world.SetCharacterLimits(ch, 0.3f, c.slopeLimit, 0.02f);
  bool sides = false;
  Walk(ch, {0, -0.1f, 0}, 2);
  Walk(ch, {0.1f, -0.2f, 0}, 50, &sides);
  const Vector3 p = Position(ch);
  if (c.climbs) {
    // At x = 5 the 20 degree ramp is (5 - 1.5) * tan 20, about 1.27 high, so a character that
    // really climbs passes 1.0.
    EXPECT_GT(p.y, 1.0f) << "went up the ramp";
    EXPECT_TRUE(world.IsGrounded(ch));
    // A walkable slope must not count as a side hit, even though the capsule pushes into it.
    EXPECT_FALSE(sides);
  } else {
    EXPECT_LT(p.y, 0.1f) << "stayed at the foot of the ramp";
    EXPECT_LT(p.x, 1.5f);
    EXPECT_TRUE(sides);
  }
}

// Each angle appears with a limit above it and one below it, so the outcome has to come from the
// limit and not from the angle alone.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsSlope,
                         ::testing::Values(SlopeCase{"Gentle", 20, 45, true}, SlopeCase{"Steep", 60, 45, false},
                                           SlopeCase{"SteepWithHighLimit", 60, 70, true},
                                           SlopeCase{"GentleWithLowLimit", 20, 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsCharacter, JumpStopsAtTheCeiling) {
  AddFloor();
  Add(BoxDesc(2, {0, 3, 0}, {6, 1, 6}));  // ceiling underside at y = 2.5
  const BodyId c = AddCharacter({0, 0.02f, 0});
  const PhysicsWorld::MoveResult r = world.MoveCharacter(c, {0, 1.0f, 0});
  EXPECT_TRUE(r.collidedAbove);
  EXPECT_FALSE(r.grounded);
  // The underside at 2.5 less the height 2 and the skin 0.02 gives 0.48, where the unblocked move
  // would have reached 1.02.
  EXPECT_NEAR(Position(c).y, 0.48f, 0.03f) << "head a skin below the ceiling";
}

TEST_F(PhysicsCharacter, EntersTriggersAndIsHitByRays) {
  AddFloor();
  BodyDesc zone = BoxDesc(5, {3, 1, 0}, {1, 2, 4});
  zone.isTrigger = true;
  Add(zone);
  const BodyId c = AddCharacter({0, 0.02f, 0}, 99);
  int entered = 0;
  bool blocked = false;
  for (int i = 0; i < 50; ++i) {
    blocked = blocked || world.MoveCharacter(c, {0.1f, -0.05f, 0}).collidedSides;
    world.Step(kStep);
    for (const auto& e : world.ContactsBegun()) {
      // A solid contact adds 100 instead of 1, so the single check for 1 proves both that the
      // event came once and that it was flagged as a trigger.
      if (e.a == 5 && e.b == 99) entered += e.trigger ? 1 : 100;
    }
  }
  EXPECT_EQ(entered, 1);
  EXPECT_FALSE(blocked) << "a trigger does not stop the character";
  EXPECT_GT(Position(c).x, 4.9f);
  // The ray comes from the far side at mid height and meets the character before the zone behind
  // it.
  const auto hit = world.Raycast({10, 1, 0}, {-1, 0, 0}, 20);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->key, 99u);
}

TEST_F(PhysicsCharacter, StartingInsideABoxIsPushedOut) {
  AddFloor();
  Add(BoxDesc(2, {0.8f, 1, 0}, {1, 2, 2}));  // overlaps the capsule by 0.2 on +x
  const BodyId c = AddCharacter({0, 0.02f, 0});
  // The move asks for no sideways motion, so any change in x comes from the push out of the box.
  world.MoveCharacter(c, {0, -0.05f, 0});
  EXPECT_LT(Position(c).x, -0.19f);
  EXPECT_TRUE(world.IsGrounded(c));
}

TEST_F(PhysicsCharacter, BlocksAndIsBlockedByOtherCharacters) {
  AddFloor();
  const BodyId a = AddCharacter({0, 0.02f, 0}, 10);
  const BodyId b = AddCharacter({3, 0.02f, 0}, 11);
  Walk(a, {0.1f, -0.05f, 0}, 40);
  // The two radii keep the axes 1 apart, so the walker stops near 3 - 1 = 2 although its moves add
  // up to 4.
  EXPECT_NEAR(Position(a).x, 2.0f, 0.05f);
  // The comparison is exact because the second character is never moved, so even a tiny nudge
  // would fail it.
  EXPECT_EQ(Position(b).x, 3.0f) << "a character is not shoved by another";
}

}  // namespace
}  // namespace aq::physics_test
