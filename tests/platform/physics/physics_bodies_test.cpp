// Rigid-body behaviour: constraints, gravity, forces, explosion falloff,
// materials, transforms with shape offsets, and defined results for bad input.
#include "physics_test_scene.h"

namespace aq::physics_test {
namespace {

using PhysicsBodies = PhysicsScene;

// The axis, 0 to 2 for x to z, indexes the freeze flags as well as the components of position and
// velocity, so one test body serves all six cases.
struct FreezeCase {
  const char* name;
  int axis;
  bool position;  // else rotation
};

class PhysicsFreeze : public PhysicsScene, public ::testing::WithParamInterface<FreezeCase> {};

// A box thrown tumbling into the floor and a wall: everything moves except the frozen axis.
TEST_P(PhysicsFreeze, FrozenAxisNeverMoves) {
  // The start speed and spin have a part along each axis, so the frozen one has motion to discard
  // whichever it is.
  const FreezeCase& c = GetParam();
  AddFloor(1);
  Add(BoxDesc(2, {3, 2, 0}, {1, 4, 8}));  // wall
  BodyDesc d = BoxDesc(3, {0, 2, 0}, {1, 0.6f, 1.4f}, true);
  d.rotation = Math::Euler({20, 30, 40});
  (c.position ? d.constraints.freezePos : d.constraints.freezeRot)[c.axis] = true;
  const BodyId box = world.Add(d);
  world.SetVelocity(box, {6, 3, -2});
  world.SetAngularVelocity(box, {2, -3, 4});
  const Vector3 startPos = Position(box);

  float otherMotion = 0;
  for (int i = 0; i < 100; ++i) {
    // The blast centre is set from the box's present position, so it keeps kicking the box after
    // it has left its starting place.
    world.AddExplosionForce(box, 0.5f, Position(box) + Vector3(0.4f, -0.5f, 0.3f), 5, 0);
    world.Step(kStep);
    if (c.position) {
      // Compared exactly, not within a tolerance: a frozen axis may not drift even by a rounding
      // error.
      ASSERT_EQ(Position(box)[c.axis], startPos[c.axis]) << "step " << i;
      ASSERT_EQ(world.Velocity(box)[c.axis], 0.0f);
      // The next axis round is free in each case (axis 2 checks 0). Its summed speed shows at the
      // end that the box did not pass merely by lying still.
      otherMotion += std::fabs(world.Velocity(box)[(c.axis + 1) % 3]);
    } else {
      // Only the spin is compared. Turns about the two free axes can combine into a changed
      // heading about the frozen one, so the orientation itself is no measure.
      ASSERT_EQ(world.AngularVelocity(box)[c.axis], 0.0f) << "step " << i;
      otherMotion += std::fabs(world.AngularVelocity(box)[(c.axis + 1) % 3]);
    }
  }
  EXPECT_GT(otherMotion, 1.0f) << "the free axes did move";
}

// The case name becomes part of the test's name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsFreeze,
                         ::testing::Values(FreezeCase{"PosX", 0, true}, FreezeCase{"PosY", 1, true},
                                           FreezeCase{"PosZ", 2, true}, FreezeCase{"RotX", 0, false},
                                           FreezeCase{"RotY", 1, false}, FreezeCase{"RotZ", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsBodies, FullFreezeHoldsAgainstHitsAndUnfreezeReleases) {
  AddFloor(1);
  BodyDesc d = BoxDesc(2, {0, 2, 0}, {1, 1, 1}, true);
  // Turned away from the identity, so that a rotation reset to the default would show up in the
  // comparison.
  d.rotation = Math::Euler({0, 30, 0});
  d.constraints = Constraints::All();
  const BodyId held = world.Add(d);
  const BodyId ball = world.Add(BallDesc(3, {-3, 2, 0}));
  world.SetVelocity(ball, {10, 0, 0});
  const Vector3 p0 = Position(held);
  const Quaternion q0 = Rotation(held);
  // Besides the ball, which covers the gap in about 0.2 s, a strong upward impulse tries to move
  // the held box.
  world.AddForce(held, {0, 500, 0}, ForceMode::Impulse);
  StepFor(1.0f);
  EXPECT_EQ(Position(held), p0);
  EXPECT_EQ(Rotation(held), q0);

  // The new set replaces the old one, which lets go of the position. Falling 1.5 units takes about
  // 0.55 s, so one second is enough; an impulse stored up while frozen would still have the box in
  // the air.
  world.SetConstraints(held, Constraints::Rotation());
  StepFor(1.0f);
  EXPECT_NEAR(Position(held).y, 0.5f, 0.05f) << "released, it falls to the floor";
  EXPECT_NEAR(Math::Angle(Rotation(held), q0), 0.0f, 0.01f) << "rotation stays frozen";
}

TEST_F(PhysicsBodies, GravityPerBodyAndPerWorld) {
  const BodyId falls = world.Add(BallDesc(1, {0, 0, 0}));
  BodyDesc floating = BallDesc(2, {5, 0, 0});
  floating.useGravity = false;
  const BodyId floats = world.Add(floating);
  StepFor(1.0f);
  // One second of fall gives 9.81 of speed and 4.905 of distance. The wider tolerance on the
  // distance leaves room for the error of moving in steps.
  EXPECT_NEAR(world.Velocity(falls).y, -9.81f, 0.05f);
  EXPECT_NEAR(Position(falls).y, -4.9f, 0.15f);
  EXPECT_EQ(Position(floats).y, 0.0f);

  world.SetUseGravity(falls, false);
  world.SetUseGravity(floats, true);
  // Gravity now points along z, so speed gained from it cannot be mistaken for what the old
  // gravity gave.
  world.SetGravity({0, 0, 2});
  // Switching gravity off keeps the speed already gained, so the fall is cancelled by hand before
  // expecting exactly zero.
  world.SetVelocity(falls, {0, 0, 0});
  StepFor(1.0f);
  EXPECT_EQ(world.Velocity(falls), Vector3(0));
  EXPECT_NEAR(world.Velocity(floats).z, 2.0f, 0.01f) << "new world gravity reaches bodies that use it";
  EXPECT_EQ(world.Gravity(), Vector3(0, 0, 2));
}

struct ForceCase {
  ForceMode mode;
  float expectedSpeed;  // after one step, for 4 units on a 2 kg body
};

TEST_F(PhysicsBodies, ForceModesScaleByMassAndTime) {
  world.SetGravity({0, 0, 0});
  // Force is divided by mass and multiplied by the step, Acceleration only multiplied by the step,
  // Impulse only divided by mass, and VelocityChange taken as it is: 4 units on 2 kg give 2 *
  // kStep, 4 * kStep, 2 and 4.
  for (const ForceCase& c : {ForceCase{ForceMode::Force, 4.0f / 2 * kStep}, ForceCase{ForceMode::Acceleration, 4.0f * kStep},
                             ForceCase{ForceMode::Impulse, 4.0f / 2}, ForceCase{ForceMode::VelocityChange, 4.0f}}) {
    BodyDesc d = BallDesc(1, {0, 0, 0});
    d.mass = 2;
    const BodyId id = world.Add(d);
    world.AddForce(id, {4, 0, 0}, c.mode);
    world.Step(kStep);
    EXPECT_NEAR(world.Velocity(id).x, c.expectedSpeed, 1e-4f) << "mode " << static_cast<int>(c.mode);
    // Nothing is added before this second step; a force that stayed on would double the speed in
    // the Force and Acceleration cases.
    world.Step(kStep);
    EXPECT_NEAR(world.Velocity(id).x, c.expectedSpeed, 1e-4f) << "a force lasts one step only";
    // Each case puts its ball at the origin, so one left behind would overlap the next and push
    // it.
    world.Remove(id);
  }
}

struct ExplosionCase {
  const char* name;
  float distance;  // from explosion centre to the ball's centre along +x
  float radius;
  float upwards;
  Vector3 expected;  // velocity after a 10-unit impulse on a 1 kg ball of radius 0.5
};

class PhysicsExplosion : public PhysicsScene, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(PhysicsExplosion, FallsOffWithDistanceToClosestPoint) {
  const ExplosionCase& c = GetParam();
  world.SetGravity({0, 0, 0});
  const BodyId ball = world.Add(BallDesc(1, {c.distance, 0, 0}));
  // Strength falls in a straight line with the distance to the ball's surface: at 5.5 the surface
  // is 5 away, half of the radius 10, and half of the impulse is left.
  world.AddExplosionForce(ball, 10, {0, 0, 0}, c.radius, c.upwards);
  // Read without a step in between: an explosion changes the velocity at once.
  const Vector3 v = world.Velocity(ball);
  EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
  EXPECT_NEAR(v.y, c.expected.y, 1e-3f);
  EXPECT_NEAR(v.z, c.expected.z, 1e-3f);
}

// Sine and cosine of 45 degrees, the share of a diagonal push that falls on each axis.
constexpr float kDiag = 0.70710678f;
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsExplosion,
    ::testing::Values(ExplosionCase{"TouchingCentre", 0.5f, 10, 0, {10, 0, 0}},
                      ExplosionCase{"HalfWay", 5.5f, 10, 0, {5, 0, 0}},
                      ExplosionCase{"NearEdge", 9.5f, 10, 0, {1, 0, 0}},
                      ExplosionCase{"AtRadius", 10.5f, 10, 0, {0, 0, 0}},
                      ExplosionCase{"Beyond", 30, 10, 0, {0, 0, 0}},
                      ExplosionCase{"ZeroRadiusIsFullForce", 30, 0, 0, {10, 0, 0}},
                      ExplosionCase{"UpwardsTilts", 5.5f, 10, 5.5f, {5 * kDiag, 5 * kDiag, 0}},
                      ExplosionCase{"CentreInsideGoesUp", 0, 10, 0, {0, 10, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsBodies, ExplosionUsesTheBoxSurfaceAndSkipsNonDynamic) {
  world.SetGravity({0, 0, 0});
  // A long box whose near face is 1 unit from the centre although its middle is 5 away.
  const BodyId plank = world.Add(BoxDesc(1, {5, 0, 0}, {8, 1, 1}, true));
  world.AddExplosionForce(plank, 10, {0, 0, 0}, 10, 0);
  // One unit of distance out of 10 leaves nine tenths of the impulse; measured to the middle of
  // the box it would be 5.
  EXPECT_NEAR(world.Velocity(plank).x, 9.0f, 1e-3f);

  // Both balls have their surface 0.5 from the blast, well within its radius, so only their kind
  // can keep them still.
  BodyDesc k = BallDesc(2, {1, 0, 0});
  k.kinematic = true;
  const BodyId kin = world.Add(k);
  const BodyId wall = world.Add(BallDesc(3, {-1, 0, 0}, 0.5f, false));
  world.AddExplosionForce(kin, 10, {0, 0, 0}, 10, 0);
  world.AddExplosionForce(wall, 10, {0, 0, 0}, 10, 0);
  // A velocity wrongly given to either would show in its position only after a step.
  world.Step(kStep);
  EXPECT_EQ(world.Velocity(kin), Vector3(0));
  EXPECT_EQ(Position(kin), Vector3(1, 0, 0));
  EXPECT_EQ(Position(wall), Vector3(-1, 0, 0));
}

TEST_F(PhysicsBodies, BouncinessAveragesWithTheSurface) {
  AddFloor(1);
  float peak[2] = {};
  for (int i = 0; i < 2; ++i) {
    BodyDesc d = BallDesc(2, {0, 3, 0});
    d.material.bounciness = i == 0 ? 0.0f : 1.0f;
    const BodyId ball = world.Add(d);
    bool landed = false;
    for (int s = 0; s < 150; ++s) {
      world.Step(kStep);
      // The list holds only contacts that began in the last step, so the landing is remembered.
      // Without waiting for it, the peak would be the starting height of 3.
      if (!landed) landed = !world.ContactsBegun().empty();
      if (landed) peak[i] = std::max(peak[i], Position(ball).y);
    }
    world.Remove(ball);
  }
  EXPECT_LT(peak[0], 0.55f) << "no bounce";
  // Average bounciness 0.5 keeps half the speed, a quarter of the 2.5 unit drop.
  EXPECT_NEAR(peak[1], 0.5f + 2.5f * 0.25f, 0.2f);
}

TEST_F(PhysicsBodies, TransformAndBoundsFollowOffsetRotationAndScale) {
  BodyDesc d = BoxDesc(1, {10, 0, 0}, {2, 1, 4});
  d.shape.center = {0, 0, 1};
  d.rotation = Math::Euler({0, 90, 0});
  const BodyId id = world.Add(d);
  // Turned 90 degrees about Y, the offset along +Z now points along +X and the box lies along X.
  PhysicsWorld::Bounds b = world.GetBounds(id);
  // The shape's centre is 1 unit beyond the body's position at 10, and the turn swaps the box's 2
  // and 4 between x and z.
  EXPECT_NEAR(b.center.x, 11, 1e-4f);
  EXPECT_NEAR(b.size.x, 4, 1e-3f);
  EXPECT_NEAR(b.size.z, 2, 1e-3f);
  Vector3 p;
  Quaternion q;
  world.GetTransform(id, p, q);
  // The transform is the body's own, without the shape offset: 10, not the 11 of the bounds.
  EXPECT_NEAR(Math::Distance(p, {10, 0, 0}), 0, 1e-5f);
  EXPECT_NEAR(Math::Angle(q, d.rotation), 0, 0.01f);

  world.SetTransform(id, {0, 5, 0}, Math::Identity(), {2, 2, 2});
  b = world.GetBounds(id);
  EXPECT_NEAR(b.center.z, 2, 1e-4f) << "the offset scales too";
  EXPECT_NEAR(b.size.x, 4, 1e-3f);
  EXPECT_NEAR(b.size.y, 2, 1e-3f);
  EXPECT_NEAR(b.size.z, 8, 1e-3f);
  // The ray goes down through the scaled offset, z = 2. The box is now 2 high around y = 5, so its
  // top is at 6.
  const auto hit = world.Raycast({0, 10, 2}, {0, -1, 0}, 10);
  ASSERT_TRUE(hit.has_value()) << "queries see the moved body before any step";
  EXPECT_NEAR(hit->point.y, 6, 1e-3f);

  world.SetTransform(id, {0, 1, 0}, Math::Identity());
  EXPECT_NEAR(world.GetBounds(id).size.z, 8, 1e-3f) << "moving without a scale keeps the scale";
}

// Calls every operation on a body id; the world must neither crash nor produce NaN.
void Poke(PhysicsWorld& w, BodyId id) {
  // There are no checks in here; callers look at the world afterwards. Switches are flipped and
  // then put back, so the later calls and the step meet an enabled body that is neither kinematic,
  // frozen nor a trigger.
  const float nan = std::nanf("");
  w.SetEnabled(id, false);
  w.SetEnabled(id, true);
  w.SetTransform(id, {nan, 0, 0}, Quaternion(0, 0, 0, 0), {0, 0, 0});
  w.SetTransform(id, {0, 1, 0}, Quaternion(0, 0, 0, 0), {1, 1, 1});
  w.SetVelocity(id, {nan, 1, 0});
  w.SetAngularVelocity(id, {1, nan, 0});
  w.AddForce(id, {0, nan, 0}, ForceMode::Impulse);
  w.AddForce(id, {0, 0, 0}, ForceMode::Force);
  w.AddExplosionForce(id, 10, {0, 1, 0}, 0, 0);
  w.AddExplosionForce(id, nan, {0, 0, 0}, nan, nan);
  w.SetKinematic(id, true);
  w.SetKinematic(id, false);
  w.SetUseGravity(id, false);
  w.SetConstraints(id, Constraints::All());
  w.SetConstraints(id, {});
  w.SetMass(id, 0);
  w.SetMass(id, nan);
  w.SetDrag(id, nan, -1);
  w.SetMaterial(id, {nan, nan});
  w.SetLayer(id, 99);
  w.SetTrigger(id, true);
  w.SetTrigger(id, false);
  w.IgnoreCollision(id, id);
  w.SetCharacterLimits(id, nan, nan, nan);
  (void)w.MoveCharacter(id, {nan, 0, 0});
  (void)w.MoveCharacter(id, {0, 0, 0});
  // Stepping last runs whatever the calls left behind through the simulation.
  w.Step(kStep);
}

TEST_F(PhysicsBodies, UnknownAndRemovedIdsAreHarmless) {
  AddFloor(1);
  const BodyId removed = world.Add(BallDesc(2, {0, 3, 0}));
  world.Remove(removed);
  // The three ways an id can be wrong: zero, once valid but removed, and not yet given out.
  for (BodyId id : {BodyId{0}, removed, BodyId{12345}}) {
    Poke(world, id);
    world.Remove(id);
    EXPECT_FALSE(world.Contains(id));
    EXPECT_FALSE(world.IsEnabled(id));
    EXPECT_EQ(world.Velocity(id), Vector3(0));
    EXPECT_EQ(world.AngularVelocity(id), Vector3(0));
    EXPECT_EQ(world.GetBounds(id).size, Vector3(0));
    EXPECT_EQ(Position(id), Vector3(0));
    EXPECT_EQ(Rotation(id), Math::Identity());
    EXPECT_FALSE(world.IsGrounded(id));
    const PhysicsWorld::MoveResult r = world.MoveCharacter(id, {1, 0, 0});
    EXPECT_FALSE(r.grounded || r.collidedSides || r.collidedAbove);
  }
  const BodyId next = world.Add(BallDesc(3, {0, 3, 0}));
  // A caller still holding the old id therefore cannot reach the new body by it.
  EXPECT_GT(next, removed) << "ids are never reused";
}

TEST_F(PhysicsBodies, DegenerateInputsStayFinite) {
  AddFloor(1);
  BodyDesc zeroBall = BallDesc(2, {0, 1, 0}, 0.0f);
  BodyDesc flatBox = BoxDesc(3, {2, 1, 0}, {0, 0, 0}, true);
  // Nearly every number of this one is unusable at once: radius, height, mass, rotation and scale.
  BodyDesc nanCapsule;
  nanCapsule.userKey = 4;
  nanCapsule.shape.kind = ShapeKind::Capsule;
  nanCapsule.shape.radius = std::nanf("");
  nanCapsule.shape.height = 0;
  nanCapsule.dynamic = true;
  nanCapsule.mass = -5;
  nanCapsule.position = {4, 1, 0};
  nanCapsule.rotation = Quaternion(0, 0, 0, 0);
  nanCapsule.scale = {0, std::nanf(""), 1};
  std::vector<BodyId> ids = {world.Add(zeroBall), world.Add(flatBox), world.Add(nanCapsule)};
  CharacterDesc c;
  c.userKey = 5;
  c.radius = 0;
  c.height = 0;
  c.position = {6, 1, 0};
  ids.push_back(world.AddCharacter(c));
  for (BodyId id : ids) {
    // Zero is the id of no body, so a bad description must still produce a body and not be
    // refused.
    ASSERT_NE(id, 0u);
    Poke(world, id);
  }
  // A bad value hidden in a body's mass or size may reach its pose only once the simulation has
  // used it, so the results are read after a second of steps.
  StepFor(1.0f);
  for (BodyId id : ids) {
    EXPECT_TRUE(Finite(Position(id))) << "body " << id;
    EXPECT_TRUE(Finite(world.Velocity(id)));
    const Quaternion q = Rotation(id);
    EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
  }
  // Steps of no, negative or undefined length must be accepted too, and the last must leave no
  // newly begun contacts to read.
  world.Step(0);
  world.Step(-1);
  world.Step(std::nanf(""));
  EXPECT_TRUE(world.ContactsBegun().empty());
}

}  // namespace
}  // namespace aq::physics_test
