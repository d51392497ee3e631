// Joints of the physics world: jointed bodies hang together, limits hold, and a joint
// never outlives its bodies or acts while one of them is out of the world.
#include <algorithm>

#include "physics_test_scene.h"

namespace aq::physics_test {
namespace {

class PhysicsJointsTest : public PhysicsScene {
 protected:
  // Where a point given in a body's own space lies now.
  Vector3 WorldPoint(BodyId id, Vector3 local) const { return Position(id) + Rotation(id) * local; }

  // Two boxes side by side, thrown apart and tumbling, joined at the point where they meet.
  struct Pair {
    BodyId a = 0, b = 0;
    JointDesc joint;
  };
  Pair ThrownPair(JointKind kind, float swingLimit = 180, float twistLimit = 180) {
    Pair p;
    p.a = world.Add(BoxDesc(2, {0, 4, 0}, {1, 0.4f, 0.4f}, true));
    p.b = world.Add(BoxDesc(3, {1, 4, 0}, {1, 0.4f, 0.4f}, true));
    world.SetVelocity(p.a, {-4, 2, 1});
    world.SetVelocity(p.b, {4, 3, -1});
    world.SetAngularVelocity(p.a, {1, 2, 0});
    p.joint.kind = kind;
    p.joint.body = p.a;
    p.joint.connectedBody = p.b;
    p.joint.anchor = {0.5f, 0, 0};
    p.joint.connectedAnchor = {-0.5f, 0, 0};
    p.joint.swingLimit = swingLimit;
    p.joint.twistLimit = twistLimit;
    return p;
  }
  float AnchorGap(const Pair& p) const {
    return Math::Distance(WorldPoint(p.a, p.joint.anchor), WorldPoint(p.b, p.joint.connectedAnchor));
  }
};

struct PairCase {
  const char* name;
  bool joined;
  JointKind kind;
  float swing, twist;
};

class PhysicsThrownPair : public PhysicsJointsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PhysicsThrownPair, JointedPairsStayTogetherWhileAnUnjointedPairFliesApart) {
  const PairCase& c = GetParam();
  AddFloor(1);
  Pair p = ThrownPair(c.kind, c.swing, c.twist);
  if (c.joined) {
    ASSERT_NE(world.AddJoint(p.joint), 0u);
  }
  float widest = 0;
  for (int i = 0; i < 100; ++i) {  // 2 s
    world.Step(kStep);
    widest = std::max(widest, AnchorGap(p));
  }
  ASSERT_TRUE(Finite(Position(p.a)) && Finite(Position(p.b)));
  if (c.joined) {
    EXPECT_LT(AnchorGap(p), 0.05f) << "the anchors meet once the pair rests";
    EXPECT_LT(widest, 0.25f) << "and never part far while it flies";
    EXPECT_LT(Position(p.a).y, 1.0f) << "the pair fell to the floor";
  } else {
    EXPECT_GT(AnchorGap(p), 3.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsThrownPair,
                         ::testing::Values(PairCase{"FreeBall", true, JointKind::Ball, 180, 180},
                                           PairCase{"LimitedBall", true, JointKind::Ball, 30, 20},
                                           PairCase{"Hinge", true, JointKind::Hinge, 180, 180},
                                           PairCase{"NoJoint", false, JointKind::Ball, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DroopCase {
  const char* name;
  JointKind kind;
  float lower, upper;  // hinge limits, or the ball's swing limit in upper
  float droop;         // degrees the bar comes to rest at, below the horizontal
};

class PhysicsDroopingBar : public PhysicsJointsTest, public ::testing::WithParamInterface<DroopCase> {};

// A bar sticks out sideways (+x) from a fixed post and droops under gravity as far as its
// limit. The hinge turns about +z, so drooping is a negative turn by the right-hand rule.
TEST_P(PhysicsDroopingBar, LimitsStopTheBarAtTheirAngle) {
  const DroopCase& c = GetParam();
  const BodyId post = world.Add(BoxDesc(1, {0, 5, 0}, {0.2f, 0.2f, 0.2f}));
  const BodyId bar = world.Add(BoxDesc(2, {1.1f, 5, 0}, {2, 0.2f, 0.2f}, true));
  JointDesc j;
  j.kind = c.kind;
  j.body = bar;
  j.connectedBody = post;
  j.anchor = {-1.1f, 0, 0};
  if (c.kind == JointKind::Hinge) {
    j.frame = Math::AngleAxis(-90, Vec3::up);  // the frame's x axis carried onto z
    j.connectedFrame = j.frame;
    j.lowerLimit = c.lower;
    j.upperLimit = c.upper;
  } else {
    j.swingLimit = c.upper;
    j.twistLimit = 10;
  }
  ASSERT_NE(world.AddJoint(j), 0u);
  auto droop = [&] {
    const Vector3 along = Rotation(bar) * Vector3(1, 0, 0);
    return std::asin(std::clamp(-along.y, -1.0f, 1.0f)) * Math::Rad2Deg;
  };
  float widest = 0;
  for (int i = 0; i < 150; ++i) {  // 3 s
    world.Step(kStep);
    widest = std::max(widest, droop());
  }
  if (c.droop >= 90) {
    EXPECT_GT(widest, 80) << "swings far down";
  } else {
    EXPECT_NEAR(droop(), c.droop, 6) << "rests at the limit";
    EXPECT_LT(widest, c.droop + 10) << "and never swings far past it";
  }
  EXPECT_LT(Math::Distance(WorldPoint(bar, j.anchor), Position(post)), 0.05f) << "still on the post";
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsDroopingBar,
                         ::testing::Values(DroopCase{"Hinge30", JointKind::Hinge, -30, 30, 30},
                                           DroopCase{"HingeDownOnly", JointKind::Hinge, -45, 0, 45},
                                           DroopCase{"HingeUpOnly", JointKind::Hinge, 0, 45, 0},
                                           DroopCase{"FreeHinge", JointKind::Hinge, -180, 180, 90},
                                           DroopCase{"BallSwing40", JointKind::Ball, 0, 40, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsJointsTest, RemovingOrDisablingABodyTakesItsJointOutSafely) {
  AddFloor(1);
  Pair p = ThrownPair(JointKind::Ball, 45, 30);
  const JointId j = world.AddJoint(p.joint);
  ASSERT_NE(j, 0u);
  StepFor(0.3f);

  // Out of the world for a while: the joint waits, and holds again once the body is back.
  world.SetEnabled(p.b, false);
  StepFor(0.3f);
  EXPECT_TRUE(world.ContainsJoint(j));
  world.SetEnabled(p.b, true);
  world.SetKinematic(p.a, true);
  world.SetKinematic(p.a, false);
  StepFor(1.5f);
  EXPECT_LT(AnchorGap(p), 0.05f) << "holding again after the body came back";

  // Destroyed mid-flight: the joint goes with it, and the other body flies on alone.
  world.SetVelocity(p.a, {0, 6, 0});
  world.Remove(p.b);
  EXPECT_FALSE(world.ContainsJoint(j));
  StepFor(0.5f);
  EXPECT_TRUE(Finite(Position(p.a)));
  world.RemoveJoint(j);  // already gone: ignored
  world.Remove(p.a);
}

TEST_F(PhysicsJointsTest, AJointNeedsTwoKnownBodies) {
  const BodyId a = world.Add(BallDesc(1, {0, 0, 0}));
  CharacterDesc cd;
  cd.userKey = 2;
  const BodyId walker = world.AddCharacter(cd);
  for (auto [body, other] : {std::pair<BodyId, BodyId>{a, 0}, {0, a}, {a, a}, {a, 99}, {a, walker}}) {
    JointDesc d;
    d.body = body;
    d.connectedBody = other;
    EXPECT_EQ(world.AddJoint(d), 0u) << body << " to " << other;
  }
  world.RemoveJoint(12345);
  EXPECT_FALSE(world.ContainsJoint(0));
}

// The world goes with joints still in it: they leave before their bodies.
TEST_F(PhysicsJointsTest, AWorldDestroyedWithJointsIsClean) {
  auto w = std::make_unique<PhysicsWorld>();
  const BodyId a = w->Add(BallDesc(1, {0, 1, 0}));
  const BodyId b = w->Add(BallDesc(2, {1, 1, 0}));
  JointDesc d;
  d.body = a;
  d.connectedBody = b;
  ASSERT_NE(w->AddJoint(d), 0u);
  w->Step(kStep);
  w.reset();
}

}  // namespace
}  // namespace aq::physics_test
