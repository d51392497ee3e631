// Contact-begin events: once per new touching pair, trigger flags, which body
// kinds pair at all, ordering and determinism, and removal while handling events.
#include <algorithm>
#include <cstring>

#include "physics_test_scene.h"

namespace aq::physics_test {
namespace {

using PhysicsContacts = PhysicsScene;

// Matches the pair in either order, so callers need not know which key the event lists first.
int CountPair(const std::vector<PhysicsWorld::ContactBegin>& events, std::uint64_t a, std::uint64_t b) {
  return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) {
    return (e.a == a && e.b == b) || (e.a == b && e.b == a);
  }));
}

// Steps for the given time and counts how often the pair began touching.
int BeginsOver(PhysicsWorld& world, float seconds, std::uint64_t a, std::uint64_t b) {
  int begins = 0;
  // Rounding keeps a quotient just under a whole number from losing a step: 3 seconds at steps of
  // 0.02 are 150 steps, where truncating 149.99 would give 149.
  for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) {
    world.Step(kStep);
    // The list holds only the begins of the latest step, so it has to be read after each one or
    // events are missed.
    begins += CountPair(world.ContactsBegun(), a, b);
  }
  return begins;
}

TEST_F(PhysicsContacts, RestingBodyBeginsOnceAndAgainAfterReEnable) {
  AddFloor(1);
  // The box starts with its underside at 0.5, so the first contact comes from a real fall and not
  // from an overlap at the start.
  const BodyId box = world.Add(BoxDesc(2, {0, 1.0f, 0}, {1, 1, 1}, true));

  // Fall, land, settle, rest: one begin however long it rests.
  EXPECT_EQ(BeginsOver(world, 3.0f, 1, 2), 1);
  EXPECT_NEAR(Position(box).y, 0.5f, 0.02f) << "box should rest on the floor";

  world.SetEnabled(box, false);
  EXPECT_EQ(BeginsOver(world, 0.5f, 1, 2), 0) << "a disabled body takes no part";
  world.SetEnabled(box, true);
  EXPECT_EQ(BeginsOver(world, 1.0f, 1, 2), 1) << "re-enabled, the contact is new again";

  // Off and on again between two steps counts as a new contact too.
  world.SetEnabled(box, false);
  world.SetEnabled(box, true);
  EXPECT_EQ(BeginsOver(world, 0.1f, 1, 2), 1);
}

TEST_F(PhysicsContacts, HoveringWithinContactRangeIsNotANewContact) {
  AddFloor(1);
  BodyDesc d = BoxDesc(2, {0, 0.49f, 0}, {1, 1, 1}, true);
  // A kinematic body is not moved by gravity or by the floor, so its height is exactly what each
  // move sets.
  d.kinematic = true;
  const BodyId lid = world.Add(d);
  struct Move {
    float y;
    int begins;
  };
  // A 1 cm gap keeps the contact alive; lifting clear ends it, so touching again begins anew.
  int i = 0;
  // With a half height of 0.5, y = 0.49 sinks 0.01 into the floor, 0.51 leaves a gap of 0.01 and
  // 0.7 a gap of 0.2. Only the last gap ends the contact, so the begins are 1 at the first touch
  // and 1 after the real lift.
  for (const Move m : {Move{0.49f, 1}, Move{0.51f, 0}, Move{0.49f, 0}, Move{0.51f, 0}, Move{0.49f, 0},
                       Move{0.7f, 0}, Move{0.49f, 1}}) {
    world.SetTransform(lid, {0, m.y, 0}, Math::Identity());
    world.Step(kStep);
    EXPECT_EQ(CountPair(world.ContactsBegun(), 1, 2), m.begins) << "move " << i++ << " to y " << m.y;
  }
}

TEST_F(PhysicsContacts, EventCarriesOrderedKeysPointAndNormal) {
  AddFloor(7);
  Add(BallDesc(3, {2, 1.0f, -1}));
  // Stops at the first step that reports anything, while that step's events are still in the list.
  // The cap of 100 steps turns a ball that never lands into a failed size check instead of an
  // endless loop.
  for (int i = 0; i < 100 && world.ContactsBegun().empty(); ++i) world.Step(kStep);
  ASSERT_EQ(world.ContactsBegun().size(), 1u);
  const auto& e = world.ContactsBegun()[0];
  // The smaller key comes first, although the floor with key 7 was added before the ball.
  EXPECT_EQ(e.a, 3u);
  EXPECT_EQ(e.b, 7u);
  EXPECT_FALSE(e.trigger);
  EXPECT_NEAR(e.point.x, 2.0f, 0.05f);
  EXPECT_NEAR(e.point.y, 0.0f, 0.05f);
  EXPECT_NEAR(e.point.z, -1.0f, 0.05f);
  EXPECT_NEAR(e.normal.y, 1.0f, 1e-3f) << "normal points from b (floor) towards a (ball)";
}

TEST_F(PhysicsContacts, TriggerReportsButDoesNotBlock) {
  AddFloor(1);
  Add([] {
    // The slab fills y from 2 to 3, so the ball passes right through it on its way from 5 to the
    // floor.
    BodyDesc d = BoxDesc(5, {0, 2.5f, 0}, {4, 1, 4});
    d.isTrigger = true;
    return d;
  }());
  const BodyId ball = world.Add(BallDesc(9, {0, 5, 0}));

  std::vector<PhysicsWorld::ContactBegin> all;
  for (int i = 0; i < 200; ++i) {
    world.Step(kStep);
    // The events are copied out because the next step replaces the list.
    all.insert(all.end(), world.ContactsBegun().begin(), world.ContactsBegun().end());
  }
  ASSERT_EQ(CountPair(all, 5, 9), 1);
  ASSERT_EQ(CountPair(all, 1, 9), 1);
  // An event must be flagged exactly when the trigger takes part, which checks the floor contact
  // as well as the slab.
  for (const auto& e : all) EXPECT_EQ(e.trigger, e.a == 5 || e.b == 5) << "pair " << e.a << "," << e.b;
  EXPECT_NEAR(Position(ball).y, 0.5f, 0.02f) << "the ball fell through the trigger onto the floor";
}

// Which kinds of bodies pair with one another. Both bodies overlap from the start.
struct PairCase {
  const char* name;
  bool aDynamic, aKinematic, aTrigger;
  bool bDynamic, bTrigger;
  int expectedEvents;
  bool expectTrigger;
};

class PhysicsPairKinds : public PhysicsScene, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PhysicsPairKinds, ReportAsExpected) {
  const PairCase& c = GetParam();
  // Without gravity the overlap alone decides what is reported in the single step.
  world.SetGravity({0, 0, 0});
  BodyDesc a = BoxDesc(1, {0, 0, 0}, {2, 2, 2}, c.aDynamic);
  // The kinematic cases also set the dynamic flag, so this turns a moving body into a kinematic
  // one.
  a.kinematic = c.aKinematic;
  a.isTrigger = c.aTrigger;
  BodyDesc b = BoxDesc(2, {0.5f, 0.5f, 0}, {2, 2, 2}, c.bDynamic);
  b.isTrigger = c.bTrigger;
  Add(a);
  Add(b);
  world.Step(kStep);
  // An assertion rather than an expectation, because the first event is read below. With no events
  // expected, expectTrigger plays no part.
  ASSERT_EQ(static_cast<int>(world.ContactsBegun().size()), c.expectedEvents);
  if (c.expectedEvents > 0) {
    EXPECT_EQ(world.ContactsBegun()[0].trigger, c.expectTrigger);
  }
}

// Two static bodies report nothing even when one is a trigger. The same trigger made kinematic
// does report, so at least one body of a pair has to be a moving kind.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsPairKinds,
    ::testing::Values(PairCase{"StaticStatic", false, false, false, false, false, 0, false},
                      PairCase{"StaticTriggerStatic", false, false, true, false, false, 0, false},
                      PairCase{"KinematicTriggerStatic", true, true, true, false, false, 1, true},
                      PairCase{"KinematicStatic", true, true, false, false, false, 1, false},
                      PairCase{"DynamicStaticTrigger", true, false, false, false, true, 1, true},
                      PairCase{"DynamicDynamic", true, false, false, true, false, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsContacts, SimultaneousBeginsAreSortedByKeyPair) {
  AddFloor(50);
  // Added in scrambled key order, all landing in the same step.
  for (std::uint64_t key : {40u, 10u, 30u, 20u}) {
    // The keys put the balls at x = 8, 2, 6 and 4, far enough apart not to touch one another.
    // Equal heights make them land together, so the order of events cannot come from timing.
    Add(BallDesc(key, {static_cast<float>(key) * 0.2f, 1.0f, 0}));
  }
  for (int i = 0; i < 100 && world.ContactsBegun().empty(); ++i) world.Step(kStep);
  const auto& events = world.ContactsBegun();
  ASSERT_EQ(events.size(), 4u);
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].a, 10u * (i + 1));
    EXPECT_EQ(events[i].b, 50u);
  }
}

// Runs a small pile-up and folds every pose and event into one record.
std::vector<float> RunPile() {
  // The world is local, so two runs share no bodies or contact state.
  PhysicsWorld w;
  const BodyId floor = w.Add(BoxDesc(1, {0, -0.5f, 0}, {50, 1, 50}));
  EXPECT_NE(floor, 0u);
  std::vector<BodyId> ids;
  for (int i = 0; i < 12; ++i) {
    // The boxes are stacked 1.1 apart with small sideways shifts and growing tilts, so they topple
    // and meet in many contacts, where a difference in solving order would show.
    BodyDesc d = BoxDesc(100 + i, {0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2)}, {1, 1, 1}, true);
    d.rotation = Math::Euler({10.0f * i, 7.0f * i, 0});
    ids.push_back(w.Add(d));
  }
  std::vector<float> record;
  for (int s = 0; s < 150; ++s) {
    // A push in mid-run makes forces part of the comparison as well as falling and resting.
    if (s == 40) w.AddExplosionForce(ids[3], 30, {0, 0, 0}, 20, 1);
    w.Step(kStep);
    // Each event adds four floats and each body seven at the end, so a run with one more or one
    // less event changes the length of the record.
    for (const auto& e : w.ContactsBegun()) record.insert(record.end(), {float(e.a), float(e.b), e.point.x, e.normal.y});
  }
  for (BodyId id : ids) {
    Vector3 p;
    Quaternion q;
    w.GetTransform(id, p, q);
    record.insert(record.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  return record;
}

TEST(PhysicsDeterminism, SameInputsGiveBitIdenticalResults) {
  const std::vector<float> first = RunPile();
  const std::vector<float> second = RunPile();
  ASSERT_EQ(first.size(), second.size());
  // Comparing bytes is stricter than comparing floats: it tells 0 from -0 and treats equal NaN
  // patterns as the same.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

TEST_F(PhysicsContacts, RemovingBodiesWhileWalkingEventsIsSafe) {
  AddFloor(1);
  std::vector<BodyId> balls;
  for (int i = 0; i < 5; ++i) balls.push_back(world.Add(BallDesc(10 + i, {2.0f * i, 1.0f, 0})));
  for (int i = 0; i < 100 && world.ContactsBegun().empty(); ++i) world.Step(kStep);
  // This refers to the world's own list, so removal must leave that list alone while the loop
  // below walks it.
  const auto& events = world.ContactsBegun();
  ASSERT_EQ(events.size(), 5u);
  std::size_t seen = 0;
  for (const auto& e : events) {
    // The balls have keys 10 to 14 and the floor 1, so b is the ball, and key minus 10 is its
    // index. An unexpected key makes at() throw instead of removing the wrong body.
    world.Remove(balls.at(e.b - 10));
    world.Remove(balls.at(e.b - 10));  // twice: the second is ignored
    ++seen;
  }
  EXPECT_EQ(seen, 5u);
  EXPECT_EQ(events.size(), 5u) << "removal leaves the event list intact";
  world.Step(kStep);
  EXPECT_TRUE(world.ContactsBegun().empty());
  // The ray goes down where the first ball lay, so it would be hit before the floor if it were
  // still there.
  const auto hit = world.Raycast({0, 5, 0}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->key, 1u) << "only the floor is left";
}

TEST_F(PhysicsContacts, IgnoredPairNeitherCollidesNorReports) {
  const BodyId floor = AddFloor(1);
  const BodyId ball = world.Add(BallDesc(2, {0, 1, 0}));
  // The pair is named by body ids, while the events are counted by user keys.
  world.IgnoreCollision(floor, ball);
  EXPECT_EQ(BeginsOver(world, 1.0f, 1, 2), 0);
  EXPECT_LT(Position(ball).y, -1.0f) << "the ball fell through the ignored floor";

  // The ignore dies with the floor; a new floor catches the ball.
  world.Remove(floor);
  AddFloor(3);
  world.SetTransform(ball, {0, 1, 0}, Math::Identity());
  // The ball is still falling fast from before, so its speed is cleared along with its place to
  // make it drop from rest.
  world.SetVelocity(ball, {0, 0, 0});
  EXPECT_EQ(BeginsOver(world, 1.0f, 2, 3), 1);
  EXPECT_NEAR(Position(ball).y, 0.5f, 0.02f);
}

TEST_F(PhysicsContacts, KinematicBodyPushesDynamicOne) {
  AddFloor(1);
  BodyDesc pusher = BoxDesc(2, {-2, 0.5f, 0}, {1, 1, 1}, true);
  pusher.kinematic = true;
  const BodyId k = world.Add(pusher);
  const BodyId box = world.Add(BoxDesc(3, {0, 0.5f, 0}, {1, 1, 1}, true));
  StepFor(0.5f);
  for (int i = 0; i < 100; ++i) {
    // Targets advance 0.04 per step from -2, so the last one, at i = 99, is -2 + 3.96 = 1.96.
    world.SetTransform(k, {-2.0f + 0.04f * i, 0.5f, 0}, Math::Identity());
    world.Step(kStep);
  }
  EXPECT_NEAR(Position(k).x, 1.96f, 1e-4f) << "the kinematic body goes exactly where it is sent";
  // The speed comes from the distance between targets: 0.04 in a step of 0.02 is 2 units a second.
  EXPECT_NEAR(world.Velocity(k).x, 2.0f, 1e-3f) << "it moves at the speed of its targets";
  // The pusher's front face ends at 2.46, so a box in front of it must have its centre beyond 2.4.
  EXPECT_GT(Position(box).x, 2.4f) << "the dynamic box is pushed ahead of it";

  // The jump covers 6.96 units in one step. Taken as motion that would be a speed of 348, enough
  // to fling away whatever it touches.
  world.SetTransform(k, {-5, 0.5f, 0}, Math::Identity(), Vector3(1), true);
  world.Step(kStep);
  EXPECT_EQ(world.Velocity(k), Vector3(0)) << "a teleport carries no speed";
}

}  // namespace
}  // namespace aq::physics_test

namespace aq::physics_test {
namespace {

// Static colliders keep a structure of their own: one moved away lets a resting body fall,
// and one added or moved under a falling body catches it and reports the contact.
TEST_F(PhysicsContacts, StaticCollidersMovedOrAddedUnderBodiesTakePartAtOnce) {
  const BodyId shelf = Add(BoxDesc(10, {0, 0, 0}, {4, 1, 4}));
  // The shelf's top is at 0.5 and the ball's radius is 0.5, so the ball starts already in its
  // resting place.
  const BodyId ball = Add(BallDesc(20, {0, 1.0f, 0}));
  StepFor(1.0f);
  ASSERT_NEAR(Position(ball).y, 1.0f, 0.05f) << "rests on the shelf";

  world.SetTransform(shelf, {50, 0, 0}, Math::Identity(), Vector3(1), /*teleport=*/true);
  StepFor(0.5f);
  const float fallen = Position(ball).y;
  EXPECT_LT(fallen, 0.0f) << "falls once the shelf is gone";

  // The new shelf's top is 0.5 above its centre, at fallen - 2.5, so the ball comes to rest at
  // fallen - 2.
  Add(BoxDesc(30, {0, fallen - 3.0f, 0}, {4, 1, 4}));
  EXPECT_EQ(BeginsOver(world, 2.0f, 20, 30), 1) << "lands on a shelf added below it";
  EXPECT_NEAR(Position(ball).y, fallen - 2.0f, 0.05f);

  // The ball rests and stays put, so only the moved shelf can find the pair.
  const Vector3 resting = Position(ball);
  // The shelf is 4 wide, so a centre 2.5 to the side puts its near face 0.5 from the ball's
  // centre, just touching its surface.
  world.SetTransform(shelf, resting + Vector3(2.5f, 0, 0), Math::Identity(), Vector3(1), /*teleport=*/true);
  EXPECT_EQ(BeginsOver(world, 0.5f, 20, 10), 1) << "a shelf moved against the resting ball's side touches it";
}

}  // namespace
}  // namespace aq::physics_test
