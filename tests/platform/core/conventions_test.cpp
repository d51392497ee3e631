// The conventions game rules lean on: Euler order, random ranges, rounding, saturating
// counters, re-parenting, world poses, handle generations.
#include <climits>
#include <cmath>
#include <functional>
#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/random.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

void ExpectNear(const Vector3& got, const Vector3& want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST(Conventions, EulerAnglesTurnZThenXThenY) {
  struct Case {
    Vector3 euler;
    Vector3 in, out;
  };
  const Vector3 right{1, 0, 0}, up{0, 1, 0}, fwd{0, 0, 1};
  for (const Case& c : {
           Case{{0, 90, 0}, fwd, right},     // yaw: +Z turns to +X (left-handed, Y up)
           Case{{90, 0, 0}, fwd, -up},       // pitch down
           Case{{0, 0, 90}, right, up},      // roll
           Case{{90, 90, 0}, up, right},     // X before Y
           Case{{0, 90, 90}, right, up},     // Z before Y
           Case{{90, 0, 90}, right, fwd},    // Z before X
       }) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectNear(Math::Euler(c.euler) * c.in, c.out);
    ExpectNear(Math::Euler(Math::EulerAngles(Math::Euler(c.euler))) * c.in, c.out);
  }
}

TEST(Conventions, RandomIntegerRangesExcludeTheTopAndFloatRangesIncludeBothEnds) {
  Random::InitState(3);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(-1, 2));
  EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
  struct IntCase {
    int min, max, want;
  };
  for (const IntCase c : {IntCase{5, 5, 5}, IntCase{5, 2, 5}, IntCase{INT_MIN, INT_MIN + 1, INT_MIN}}) EXPECT_EQ(Random::Range(c.min, c.max), c.want);
  float lo = 1, hi = 0;
  for (int i = 0; i < 2000; ++i) {
    const float f = Random::Range(0.0f, 1.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
  // A seed repeats its numbers.
  Random::InitState(9);
  const int a = Random::Range(0, 1 << 30);
  Random::InitState(9);
  EXPECT_EQ(Random::Range(0, 1 << 30), a);
}

TEST(Conventions, RoundingHalvesGoToEven) {
  struct Case {
    float in;
    int want;
  };
  for (const Case c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{-0.5f, 0}, Case{-1.5f, -2}, Case{2.4f, 2},
                       Case{2.6f, 3}, Case{NAN, 0}, Case{3e9f, INT_MAX}, Case{-3e9f, INT_MIN}}) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(Math::RoundToInt(c.in), c.want);
  }
}

TEST(Conventions, CountersSaturateAtThe32BitLimits) {
  struct Case {
    int a, b, want;
  };
  for (const Case c : {Case{1, 2, 3}, Case{INT_MAX, 1, INT_MAX}, Case{INT_MAX - 5, 500, INT_MAX}, Case{INT_MIN, -1, INT_MIN},
                       Case{INT_MAX, INT_MIN, -1}, Case{INT_MIN, INT_MIN, INT_MIN}}) {
    SCOPED_TRACE(testing::Message() << c.a << " + " << c.b);
    EXPECT_EQ(Math::SaturatingAdd(c.a, c.b), c.want);
  }
}

class EngineConventions : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    StartEngine();
  }
};

TEST_F(EngineConventions, SetParentKeepsTheWorldPoseOrTheLocalOne) {
  struct Case {
    bool worldPositionStays;
    Vector3 worldAfter;
    Vector3 localAfter;
  };
  // The parent stands at (10, 0, 0), turned 90 degrees about Y, scaled by 2.
  for (const Case c : {Case{true, {1, 0, 0}, {0, 0, -4.5f}}, Case{false, {10, 0, -2}, {1, 0, 0}}}) {
    SCOPED_TRACE(c.worldPositionStays);
    GameObject* parent = world().CreateGameObject("parent");
    parent->transform()->localPosition = {10, 0, 0};
    parent->transform()->localRotation = Math::Euler({0, 90, 0});
    parent->transform()->localScale = Vector3(2);
    GameObject* child = world().CreateGameObject("child");
    child->transform()->localPosition = {1, 0, 0};
    child->transform()->SetParent(parent->transform(), c.worldPositionStays);
    ExpectNear(child->transform()->position(), c.worldAfter);
    ExpectNear(child->transform()->localPosition, c.localAfter);
    EXPECT_EQ(world().Find("parent/child"), child);
    child->transform()->SetParent(nullptr, true);
    ExpectNear(child->transform()->position(), c.worldAfter);  // back to the root, world pose kept
    Destroy(parent);
    Destroy(child);
    Frames(1);
  }
}

// The world matrix of a transform worked out from the local fields up its chain.
glm::mat4 ChainMatrix(const Transform* t) {
  glm::mat4 m(1.0f);
  for (; t != nullptr; t = t->parent())
    m = glm::translate(glm::mat4(1.0f), t->localPosition) * glm::mat4_cast(t->localRotation) *
        glm::scale(glm::mat4(1.0f), t->localScale) * m;
  return m;
}

// World poses are kept between reads; every way a pose up the chain can change (a setter,
// a write straight into the fields, a new parent) shows in the next read all the same, and
// reading the whole pose at once gives what the single reads give.
TEST_F(EngineConventions, WorldPosesFollowEveryChangeUpTheChain) {
  Transform* top = world().CreateGameObject("top")->transform();
  Transform* middle = world().CreateGameObject("middle")->transform();
  Transform* child = world().CreateGameObject("child")->transform();
  middle->SetParent(top, false);
  child->SetParent(middle, false);
  top->localPosition = {10, 0, 0};
  top->localRotation = Math::Euler({0, 90, 0});
  middle->localPosition = {0, 2, 0};
  middle->localScale = Vector3(2);
  child->localPosition = {1, 0, 0};
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"as built", [] {}},
      {"the top written to straight", [&] { top->localPosition.y += 5; }},
      {"the middle turned straight", [&] { middle->localRotation = Math::Euler({30, 0, 0}); }},
      {"the child scaled by its setter", [&] { child->SetLocalScale({1, 3, 1}); }},
      {"the middle taken out from under the top", [&] { middle->SetParent(nullptr, false); }},
      {"the child put under the top", [&] { child->SetParent(top, false); }},
      {"the top written back to where it was", [&] { top->localPosition.y -= 5; }},
  };
  for (const Step& step : steps) {
    step.change();
    const glm::mat4 want = ChainMatrix(child);
    const glm::mat4 got = child->localToWorldMatrix();
    for (int c = 0; c < 4; ++c) ExpectNear(Vector3(got[c]), Vector3(want[c]));
    ExpectNear(child->position(), Vector3(want[3]));
    ExpectNear(child->rotation() * Vec3::forward, Math::Normalized(Vector3(want[2])));
    Vector3 scale(1);
    for (const Transform* t = child; t != nullptr; t = t->parent()) scale *= t->localScale;
    ExpectNear(child->lossyScale(), scale);
    Vector3 position, worldScale;
    Quaternion rotation;
    child->GetWorldPose(position, rotation, worldScale);  // the same values, read at once
    EXPECT_EQ(position, child->position());
    EXPECT_EQ(rotation, child->rotation());
    EXPECT_EQ(worldScale, child->lossyScale());
    if (HasFailure()) FAIL() << "after " << step.what;
  }
}

TEST_F(EngineConventions, HandlesOfDestroyedObjectsStayEmptyWhenTheirSlotIsReused) {
  GameObject* first = world().CreateGameObject("first");
  const Handle old = first->GetHandle();
  Ref<GameObject> ref(first);
  Destroy(first);
  EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Object::Lookup(old), nullptr);
  // The freed slot is taken again with a new generation: the old handle still reads empty.
  bool reused = false;
  for (int i = 0; i < 64 && !reused; ++i) {
    GameObject* again = world().CreateGameObject("again");
    if (again->GetHandle().index == old.index) {
      reused = true;
      EXPECT_NE(again->GetHandle().generation, old.generation);
      EXPECT_EQ(Object::Lookup(old), nullptr);
      EXPECT_FALSE(ref);
    }
  }
  EXPECT_TRUE(reused);
  EXPECT_EQ(Object::Lookup(Handle{}), nullptr);
  EXPECT_EQ(Object::Lookup(Handle{0xffffffu, 1}), nullptr) << "an index past the table";
}

}  // namespace
}  // namespace aq::test
