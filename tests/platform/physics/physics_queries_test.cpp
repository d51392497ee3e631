// Ray, segment and sphere queries: first hit, layer masks, distance limits,
// triggers, rays that start inside a shape, and a stable result order.
#include "physics_test_scene.h"

namespace aq::physics_test {
namespace {

using PhysicsBounce = PhysicsScene;

// Along +x from the origin: a trigger at 2, a box on layer 0 at 5 and one on layer 3 at 10.
class PhysicsRays : public PhysicsScene {
 protected:
  // No step runs before the queries, so they must already see bodies that were only added. Each
  // box is 1 thick along x, which puts the near faces at x = 1.5, 4.5 and 9.5; the ray table's
  // distances come from these. The boxes span -2 to 2 in y and z, so rays along the other axes
  // through x = 0 miss them.
  void SetUp() override {
    BodyDesc trigger = BoxDesc(20, {2, 0, 0}, {1, 4, 4});
    trigger.isTrigger = true;
    Add(trigger);
    Add(BoxDesc(50, {5, 0, 0}, {1, 4, 4}));
    BodyDesc far = BoxDesc(100, {10, 0, 0}, {1, 4, 4});
    far.layer = 3;
    Add(far);
  }
};

// One row of the ray table. Key 0 stands for a miss, so a body with user key 0 could not be
// expected here.
struct RayCase {
  const char* name;
  Vector3 origin;
  Vector3 dir;
  float maxDistance;
  std::uint32_t mask;
  bool hitTriggers;
  std::uint64_t expectedKey;  // 0 = no hit
  // Measured along the normalised direction, so a direction of length 7 still gives 4.5. Not read
  // when no hit is expected.
  float expectedDistance;
};

class PhysicsRayTable : public PhysicsRays, public ::testing::WithParamInterface<RayCase> {};

// Checks a hit four ways, so that key, distance, point and normal must agree with each other.
TEST_P(PhysicsRayTable, FindsTheFirstAllowedHit) {
  const RayCase& c = GetParam();
  const auto hit = world.Raycast(c.origin, c.dir, c.maxDistance, c.mask, c.hitTriggers);
  if (c.expectedKey == 0) {
    // The streamed hit->key is evaluated only if the check fails, that is, when a hit exists, so
    // an empty result is not dereferenced.
    EXPECT_FALSE(hit.has_value()) << "hit key " << hit->key;
    // Leaving here also keeps the zero-direction row away from the Normalized calls below.
    return;
  }
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->key, c.expectedKey);
  EXPECT_NEAR(hit->distance, c.expectedDistance, 2e-3f);
  EXPECT_NEAR(Math::Distance(hit->point, c.origin + Math::Normalized(c.dir) * c.expectedDistance), 0, 2e-3f);
  // Exactly -1 holds because the rows with a hit strike a box face head on; a slanted ray would
  // need another expectation.
  EXPECT_NEAR(glm::dot(hit->normal, Math::Normalized(c.dir)), -1.0f, 1e-3f) << "faces the ray";
}

// The distance limits bracket the face at 4.5: 4.4 misses and 4.6 hits. Starting at x = 5 lies
// inside the box with key 50, which is passed over, and the next face is 9.5 - 5 = 4.5 away. ~1u
// clears bit 0 and so drops layer 0, while 1u << 3 keeps layer 3 alone. The rows for a backward
// ray, an empty mask and zero lengths ask for triggers too, so their misses are not due to trigger
// filtering.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsRayTable,
    ::testing::Values(RayCase{"FirstSolid", {0, 0, 0}, {1, 0, 0}, 100, kAllLayers, false, 50, 4.5f},
                      RayCase{"UnnormalisedDirection", {0, 0, 0}, {7, 0, 0}, 100, kAllLayers, false, 50, 4.5f},
                      RayCase{"TriggerWhenAsked", {0, 0, 0}, {1, 0, 0}, 100, kAllLayers, true, 20, 1.5f},
                      RayCase{"MaskSkipsLayer0", {0, 0, 0}, {1, 0, 0}, 100, ~1u, false, 100, 9.5f},
                      RayCase{"MaskOfLayer3Only", {0, 0, 0}, {1, 0, 0}, 100, 1u << 3, false, 100, 9.5f},
                      RayCase{"ShortOfTheBox", {0, 0, 0}, {1, 0, 0}, 4.4f, kAllLayers, false, 0, 0},
                      RayCase{"JustReaches", {0, 0, 0}, {1, 0, 0}, 4.6f, kAllLayers, false, 50, 4.5f},
                      RayCase{"FromInsideSeesBeyond", {5, 0, 0}, {1, 0, 0}, 100, kAllLayers, false, 100, 4.5f},
                      RayCase{"Backwards", {0, 0, 0}, {-1, 0, 0}, 100, kAllLayers, true, 0, 0},
                      RayCase{"EmptyMask", {0, 0, 0}, {1, 0, 0}, 100, 0u, true, 0, 0},
                      RayCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, 100, kAllLayers, true, 0, 0},
                      RayCase{"ZeroDistance", {0, 0, 0}, {1, 0, 0}, 0, kAllLayers, true, 0, 0},
                      RayCase{"InfiniteDistance", {0, 0, 0}, {1, 0, 0}, INFINITY, kAllLayers, false, 50, 4.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsRays, LinecastStopsAtTheSegmentEnd) {
  // The segment passes through the trigger at 1.5 to 2.5 and ends short of the box at 4.5, so this
  // also shows that triggers are left out by default.
  EXPECT_FALSE(world.Linecast({0, 0, 0}, {4, 0, 0}).has_value());
  const auto hit = world.Linecast({0, 0, 0}, {20, 0, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->key, 50u);
  EXPECT_FALSE(world.Linecast({1, 1, 1}, {1, 1, 1}).has_value()) << "a zero-length segment hits nothing";
}

// The ball sits on the z axis, clear of the fixture's boxes, so it is the one thing these rays can
// meet. No step runs between the changes and the queries: disabling, enabling and removing must
// take effect at once.
TEST_F(PhysicsRays, DisabledAndRemovedBodiesAreNotHit) {
  const BodyId extra = world.Add(BallDesc(7, {0, 0, 3}, 0.5f, false));
  // value() throws on an empty result, which fails the test instead of reading a missing hit.
  ASSERT_EQ(world.Raycast({0, 0, 0}, {0, 0, 1}, 10).value().key, 7u);
  world.SetEnabled(extra, false);
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 10).has_value());
  // A disabled body keeps its id and can still be asked for its bounds, but they have no size.
  EXPECT_EQ(world.GetBounds(extra).size, Vector3(0));
  world.SetEnabled(extra, true);
  EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 10).has_value());
  world.Remove(extra);
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 10).has_value());
}

TEST_F(PhysicsRays, RayHitsSpheresAndCapsulesOnTheirSurface) {
  Add(BallDesc(8, {0, 0, -6}, 1.0f, false));
  BodyDesc cap;
  cap.userKey = 9;
  cap.shape.kind = ShapeKind::Capsule;
  cap.shape.radius = 0.5f;
  cap.shape.height = 3;
  cap.shape.axis = CapsuleAxis::X;
  cap.position = {0, -6, 0};
  Add(cap);
  const auto sphere = world.Raycast({0, 0, 0}, {0, 0, -1}, 20);
  ASSERT_TRUE(sphere.has_value());
  EXPECT_EQ(sphere->key, 8u);
  EXPECT_NEAR(sphere->distance, 5.0f, 2e-3f);
  // The capsule runs along X, so a ray down at x = 1.2 meets its rounded end, below its middle.
  const auto capsule = world.Raycast({1.2f, 0, 0}, {0, -1, 0}, 20);
  ASSERT_TRUE(capsule.has_value());
  EXPECT_EQ(capsule->key, 9u);
  // The height of 3 includes the rounded ends, so each end's centre is 3 / 2 - 0.5 = 1 from the
  // middle. At x = 1.2 the ray is 0.2 off that centre and the surface is sqrt(0.25 - 0.04) = 0.458
  // above the axis, giving about 5.542. Were the ends added on top of the height, the ray would
  // meet the straight part at 5.5.
  const float expected = 6.0f - std::sqrt(0.25f - 0.2f * 0.2f);
  EXPECT_NEAR(capsule->distance, expected, 2e-3f);
}

// The ball's front starts 0.001 from the wall's face at x = 0.5 and travels 10 * 0.02 = 0.2 in the
// step, so it hits almost at once and spends nearly the whole step moving back.
TEST_F(PhysicsBounce, QueriesSeeWhereTheStepLeftABody) {
  world.SetGravity({0, 0, 0});
  BodyDesc wall = BoxDesc(1, {1, 0, 0}, {1, 4, 4});
  wall.material.bounciness = 1;
  Add(wall);
  BodyDesc d = BallDesc(2, {-0.001f, 0, 0});
  d.material.bounciness = 1;
  const BodyId ball = world.Add(d);
  world.SetVelocity(ball, {10, 0, 0});
  world.Step(kStep);
  ASSERT_LT(world.Velocity(ball).x, -5.0f) << "bounced straight back";
  // Its far side now lies where it has never been during the step.
  const float back = Position(ball).x - 0.45f;
  // The ball's far side started at -0.501, so a point beyond -0.52 is outside the space it filled
  // at the start. Queries working from old bounds would miss it.
  ASSERT_LT(back, -0.52f);
  const auto hit = world.Raycast({back, 0, -5}, {0, 0, 1}, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->key, 2u);
  EXPECT_EQ(world.OverlapSphere({back, 0, 0}, 0.01f), std::vector<std::uint64_t>{2});
}

class PhysicsOverlap : public PhysicsScene {};

// Runs each query through both forms of OverlapSphere, the one that returns a list and the one
// that fills a caller's buffer, and expects the same keys from both.
TEST_F(PhysicsOverlap, ReturnsTouchingCollidersSortedByKey) {
  // Added with descending keys; the result must still come out ascending.
  for (std::uint64_t key = 9; key >= 1; --key) {
    // Even keys are dynamic and odd ones static, so the sorted result has to mix both kinds. The
    // unsigned counter stops at 0, which is why the loop tests for at least 1.
    BodyDesc d = BallDesc(key, {static_cast<float>(key), 0, 0}, 0.25f, key % 2 == 0);
    // Layer 1 gets keys 1, 4 and 7; of these, 4 and 7 lie within reach of the one-layer query.
    d.layer = static_cast<int>(key % 3);
    d.useGravity = false;
    Add(d);
  }
  // The trigger's near face is at z = 2.5, just inside the 2.6 radius used from the origin. That
  // reach also takes in balls 1 and 2 but not 3, whose surface starts at 2.75.
  BodyDesc t = BoxDesc(42, {0, 0, 3}, {1, 1, 1});
  t.isTrigger = true;
  Add(t);
  using Keys = std::vector<std::uint64_t>;
  struct Query {
    const char* what;
    Vector3 centre;
    float radius;
    std::uint32_t mask;
    bool triggers;
    Keys expected;
  };
  const Query queries[] = {
      // Sphere at x = 4.5, radius 2.9 reaches balls 2..7 (surfaces within 2.9 + 0.25).
      {"every layer", {4.5f, 0, 0}, 2.9f, kAllLayers, true, {2, 3, 4, 5, 6, 7}},
      {"one layer", {4.5f, 0, 0}, 2.9f, 1u << 1, true, {4, 7}},
      {"with the trigger", {0, 0, 0}, 2.6f, kAllLayers, true, {1, 2, 42}},
      {"triggers left out", {0, 0, 0}, 2.6f, kAllLayers, false, {1, 2}},
      {"a negative radius finds nothing", {4.5f, 0, 0}, -1, kAllLayers, true, {}},
      {"a zero radius tests the point itself", {3, 0, 0}, 0, kAllLayers, true, {3}},
  };
  Keys kept{99, 98, 97};  // one buffer for every query: nothing stale may survive in it
  for (const Query& q : queries) {
    SCOPED_TRACE(q.what);
    EXPECT_EQ(world.OverlapSphere(q.centre, q.radius, q.mask, q.triggers), q.expected);
    // The buffer must be replaced, not appended to. The negative radius comes right after a query
    // that left {1, 2} in it, so even a query that finds nothing has to empty it.
    world.OverlapSphere(q.centre, q.radius, kept, q.mask, q.triggers);
    EXPECT_EQ(kept, q.expected);
  }
}

TEST_F(PhysicsOverlap, UsesTrueShapeNotBoundingBox) {
  BodyDesc d = BoxDesc(1, {0, 0, 0}, {2, 2, 2});
  d.rotation = Math::Euler({0, 45, 0});
  Add(d);
  Add(BallDesc(2, {0, 0, 0}, 1.0f, false));
  // Rotated 45 degrees, the box's corner reaches x = 1.414; its bounds reach that far along z too,
  // but its faces there are only 1 away from the centre line at 45 degrees.
  using Keys = std::vector<std::uint64_t>;
  // The sphere reaches down to x = 1.4, just inside the corner at 1.414, while the ball of radius
  // 1 ends 0.4 short of it.
  EXPECT_EQ(world.OverlapSphere({1.9f, 0, 0}, 0.5f), (Keys{1}));
  EXPECT_TRUE(world.OverlapSphere({1.3f, 0, 1.3f}, 0.8f).empty()) << "bounds overlap, shapes do not";
  // The centre is 1.3 * sqrt(2) = 1.838 from the origin, and both the box face and the ball's
  // surface are 1 out in that direction. The gap of 0.838 lies between the radii 0.8 and 0.9.
  EXPECT_EQ(world.OverlapSphere({1.3f, 0, 1.3f}, 0.9f), (Keys{1, 2}));
}

}  // namespace
}  // namespace aq::physics_test
