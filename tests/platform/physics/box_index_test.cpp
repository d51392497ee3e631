// The static box tree and the moving box grid answer box queries and ray walks exactly as a
// plain scan of the live boxes would, through inserts, moves and removals: across the tree's
// lazy rebuilds and its list of boxes too wide for the tree, the grid's cells (their table
// growing, rays crossing them at any slope or straight down) and its list of boxes too wide
// for cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <type_traits>
#include <vector>

#include "platform/physics/moving_box_grid.h"
#include "platform/physics/static_box_tree.h"

namespace aq {
namespace {

struct Reference {
  Vector3 lo, hi;
  bool live = false;
};

bool Overlaps(const Reference& r, const Vector3& lo, const Vector3& hi) {
  return r.lo.x <= hi.x && r.hi.x >= lo.x && r.lo.y <= hi.y && r.hi.y >= lo.y && r.lo.z <= hi.z && r.hi.z >= lo.z;
}

// Where a ray enters a box within reach, or infinity (the slab test).
float Enter(const Vector3& from, const Vector3& dir, const float* lo, const float* hi, float reach) {
  float enter = 0, leave = reach;
  for (int i = 0; i < 3; ++i) {
    if (dir[i] == 0) {
      if (from[i] < lo[i] || from[i] > hi[i]) return std::numeric_limits<float>::infinity();
      continue;
    }
    float a = (lo[i] - from[i]) / dir[i], b = (hi[i] - from[i]) / dir[i];
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
  }
  return enter <= leave ? enter : std::numeric_limits<float>::infinity();
}

template <class Index>
class BoxIndexTest : public ::testing::Test {
 protected:
  Vector3 RandomPoint(float range) {
    std::uniform_real_distribution<float> d(-range, range);
    return {d(rng), d(rng) * 0.1f, d(rng)};
  }
  void Insert() {
    const Vector3 c = RandomPoint(200);
    // One box in fifty is wider than the grid keeps in cells, and than the tree keeps in it.
    const float wide = refs.size() % 50 == 7 ? 60.0f : 0.0f;
    const Vector3 h(1 + size(rng) + wide, 1 + size(rng), 1 + size(rng));
    const int id = static_cast<int>(refs.size());
    refs.push_back({c - h, c + h, true});
    slots.push_back(tree.Insert(c - h, c + h, reinterpret_cast<void*>(static_cast<std::intptr_t>(id + 1))));
  }
  static int IdOf(void* user) { return static_cast<int>(reinterpret_cast<std::intptr_t>(user)) - 1; }

  void ExpectQueriesMatch(int queries) {
    for (int q = 0; q < queries; ++q) {
      const Vector3 c = RandomPoint(220);
      // Now and then a query wider than the whole field.
      const float reach = q % 10 == 9 ? 500.0f : size(rng) * 3;
      const Vector3 h(reach, 5, size(rng) * 3);
      std::vector<int> got, want;
      tree.Query(c - h, c + h, [&](void* user) { got.push_back(IdOf(user)); });
      for (int i = 0; i < static_cast<int>(refs.size()); ++i)
        if (refs[static_cast<std::size_t>(i)].live && Overlaps(refs[static_cast<std::size_t>(i)], c - h, c + h))
          want.push_back(i);
      std::sort(got.begin(), got.end());
      ASSERT_EQ(got, want) << "query " << q << " round " << round;
    }
    ExpectRaysMatch(queries);
  }

  // A ray through the field: level, sloped, along an axis, straight down, or long enough
  // to cross more cells than there are boxes.
  std::pair<Vector3, Vector3> RandomRay(int q) {
    const Vector3 from = RandomPoint(200);
    std::uniform_real_distribution<float> unit(-1, 1);
    Vector3 dir(unit(rng), unit(rng) * 0.2f, unit(rng));
    if (q % 7 == 3) dir = Vector3(1, 0, 0);
    if (q % 7 == 5) dir = Vector3(0, -1, 0);
    return {from, Math::Normalized(dir)};
  }

  void Walk(const Vector3& from, const Vector3& dir, float& best, int& hit, std::vector<int>& visits) {
    auto enter = [&](const float* lo, const float* hi) { return Enter(from, dir, lo, hi, best); };
    auto visit = [&](void* user) {
      visits.push_back(IdOf(user));
      const Reference& r = refs[static_cast<std::size_t>(IdOf(user))];
      const float t = Enter(from, dir, &r.lo.x, &r.hi.x, best);
      if (t < best || (t == best && IdOf(user) < hit)) {
        best = t;
        hit = IdOf(user);
      }
    };
    if constexpr (std::is_same_v<Index, StaticBoxTree>) {
      tree.WalkNearestFirst(enter, visit, best);
    } else {
      tree.WalkRay(from, dir, enter, visit, best);
    }
  }

  void ExpectRaysMatch(int queries) {
    // The closest box met along a ray, with the walk cut short by it; no box visited twice.
    for (int q = 0; q < queries; ++q) {
      const auto [from, dir] = RandomRay(q);
      const float reach = q % 10 == 9 ? 2000.0f : 60.0f;
      float best = reach;
      int hit = -1;
      std::vector<int> visits;
      Walk(from, dir, best, hit, visits);
      float wantBest = reach;
      int wantHit = -1;
      for (int i = 0; i < static_cast<int>(refs.size()); ++i) {
        const Reference& r = refs[static_cast<std::size_t>(i)];
        if (!r.live) continue;
        const float t = Enter(from, dir, &r.lo.x, &r.hi.x, reach);
        if (t < wantBest || (t == wantBest && i < wantHit)) {
          wantBest = t;
          wantHit = i;
        }
      }
      ASSERT_EQ(best, wantBest) << "ray " << q << " round " << round;
      EXPECT_EQ(hit, wantHit) << "ray " << q << " round " << round;
      std::sort(visits.begin(), visits.end());
      EXPECT_EQ(std::adjacent_find(visits.begin(), visits.end()), visits.end()) << "ray " << q << " round " << round;
    }
  }

  std::mt19937 rng{7};
  std::uniform_real_distribution<float> size{0.0f, 6.0f};
  Index tree;
  std::vector<Reference> refs;
  std::vector<int> slots;
  int round = 0;
};

using Indices = ::testing::Types<StaticBoxTree, MovingBoxGrid>;
TYPED_TEST_SUITE(BoxIndexTest, Indices);

TYPED_TEST(BoxIndexTest, MatchesAScanThroughInsertsMovesAndRemovals) {
  auto& t = *this;
  t.ExpectQueriesMatch(3);  // empty
  for (int& round = t.round; round < 12; ++round) {
    // Enough inserts to force rebuilds early on, a handful later (left waiting in the list).
    const int inserts = round < 4 ? 400 : 7;
    for (int i = 0; i < inserts; ++i) t.Insert();
    std::uniform_int_distribution<int> pick(0, static_cast<int>(t.refs.size()) - 1);
    for (int i = 0; i < 60; ++i) {
      const int id = pick(t.rng);
      Reference& r = t.refs[static_cast<std::size_t>(id)];
      if (!r.live) continue;
      if (i % 3 == 0) {
        t.tree.Remove(t.slots[static_cast<std::size_t>(id)]);
        r.live = false;
      } else {
        const Vector3 shift = t.RandomPoint(10);
        r.lo += shift;
        r.hi += shift;
        t.tree.Move(t.slots[static_cast<std::size_t>(id)], r.lo, r.hi);
      }
    }
    const int live = static_cast<int>(std::count_if(t.refs.begin(), t.refs.end(), [](const Reference& r) { return r.live; }));
    if constexpr (std::is_same_v<TypeParam, StaticBoxTree>) {
      ASSERT_EQ(t.tree.Size(), live);
    }
    t.ExpectQueriesMatch(40);
  }
}

using StaticBoxTreeTest = BoxIndexTest<StaticBoxTree>;

TEST_F(StaticBoxTreeTest, RemovedSlotsAreReusedAndStaleSlotsIgnored) {
  for (int i = 0; i < 50; ++i) Insert();
  ExpectQueriesMatch(5);
  tree.Remove(slots[3]);
  refs[3].live = false;
  tree.Remove(slots[3]);  // twice: nothing more happens
  tree.Remove(-1);
  tree.Remove(100000);
  tree.Move(100000, Vector3(0), Vector3(1));
  EXPECT_EQ(tree.Size(), 49);
  Insert();  // takes the freed slot
  EXPECT_EQ(slots.back(), slots[3]);
  ExpectQueriesMatch(20);
}

}  // namespace
}  // namespace aq
