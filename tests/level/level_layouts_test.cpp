// The fifteen shipped level layouts: each loads, carries enough targets for its level,
// keeps everything on the ground inside the play area and clear of the gorilla's start,
// and runs its moving cars on closed paths along the roads.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "level/smash/map_marker.h"
#include "platform/core/world.h"
#include "platform/graphics/renderers.h"
#include "platform/packages/tween/path_follower.h"
#include "platform/physics/colliders.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_system.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Loads each shipped layout and checks the root's direct children in two passes. The first turns
// road meshes into Strip rectangles; the second checks the other children's footprints, counts
// targets and cars, and tests the cars' paths against those strips, so the roads must be complete
// first. This array holds the least target count per level, and its length sets how many layouts
// are expected. Two further tests cover how template names become file names and what the loader
// reports for a damaged file.
constexpr std::array<int, 15> kTargets{1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4};
// Half the side of the square play area centred on the origin: an object at x = 140 with a half
// size of 10 just passes, and at 141 it fails.
constexpr float kHalfArea = 150.0f;
// The gorilla stands at the origin; its body fits in this radius.
constexpr float kStartRadius = 5.0f;

// An axis-aligned road rectangle; height is ignored. A rectangle is convex, so a straight leg
// whose two ends it holds lies wholly inside it.
struct Strip {
  float x0, x1, z0, z1;
  [[nodiscard]] bool Holds(Vector3 p) const {
    // Slack for float rounding, so a path point exactly on a road's edge still counts as inside.
    constexpr float e = 1e-3f;
    return p.x >= x0 - e && p.x <= x1 + e && p.z >= z0 - e && p.z <= z1 + e;
  }
};

// The ground rectangle a collider covers (x and z half sizes around its centre).
struct Footprint {
  // Ground coordinates: the y member of both vectors carries world z.
  Vector2 centre;
  Vector2 half;
};

std::optional<Footprint> FootprintOf(const GameObject& go) {
  Vector3 scale = go.transform()->lossyScale();
  Vector3 pos = go.transform()->position();
  Vector3 size;
  if (auto* box = go.GetComponent<BoxCollider>()) size = box->size;
  else if (auto* cc = go.GetComponent<CharacterController>()) size = Vector3{cc->radius * 2, cc->height, cc->radius * 2};
  else return std::nullopt;
  // Turned objects: the larger side covers both axes.
  float side = std::max(size.x * scale.x, size.z * scale.z) / 2;
  return Footprint{{pos.x, pos.z}, {side, side}};
}

// Measures from the origin to the nearest point of the square. With centre (6, 6) and half size 2
// the gaps are 4 and 4, so 32 against 25 is clear although each gap alone is under 5.
bool OverlapsStart(const Footprint& f) {
  float dx = std::max(0.0f, std::fabs(f.centre.x) - f.half.x);
  float dz = std::max(0.0f, std::fabs(f.centre.y) - f.half.y);
  return dx * dx + dz * dz < kStartRadius * kStartRadius;
}

class LevelLayoutsTest : public EngineFixture {};

TEST_F(LevelLayoutsTest, EveryLayoutIsPlayable) {
  StartEngine(/*useShippedAssets=*/true);
  ASSERT_EQ(engine().scenes().Loader().LevelNames().size(), kTargets.size());
  for (int level = 1; level <= static_cast<int>(kTargets.size()); ++level) {
    std::string name = fmt::format("levels/Level{:02d}", level);
    SCOPED_TRACE(name);
    GameObject* root = engine().scenes().InstantiateTemplate(name, Vector3{0}, Math::Identity());
    ASSERT_NE(root, nullptr) << "the layout loads";

    std::vector<Strip> roads;
    for (Transform* child : root->transform()->children()) {
      auto* mesh = child->gameObject()->GetComponent<MeshRenderer>();
      if (!mesh || mesh->texture != "road") continue;
      Vector3 p = child->position();
      roads.push_back({p.x - mesh->size.x / 2, p.x + mesh->size.x / 2, p.z - mesh->size.z / 2, p.z + mesh->size.z / 2});
    }
    EXPECT_GE(roads.size(), 4u) << "a street plan";

    int targets = 0;
    int cars = 0;
    for (Transform* child : root->transform()->children()) {
      GameObject& go = *child->gameObject();
      if (go.GetComponent<MeshRenderer>()) continue;  // roads lie flat on the ground
      SCOPED_TRACE(go.name);
      if (go.GetComponentInChildren<MapMarker>(true)) ++targets;
      Vector3 p = go.transform()->position();
      EXPECT_NEAR(p.y, 0.0f, 1e-4f) << "stands on the ground";
      auto footprint = FootprintOf(go);
      ASSERT_TRUE(footprint) << "every city object has a collider";
      EXPECT_LE(std::fabs(p.x) + footprint->half.x, kHalfArea) << "inside the play area";
      EXPECT_LE(std::fabs(p.z) + footprint->half.y, kHalfArea) << "inside the play area";
      EXPECT_FALSE(OverlapsStart(*footprint)) << "clear of the gorilla's start at " << p.x << ", " << p.z;

      auto* path = go.GetComponent<PathFollower>();
      if (!path) continue;
      ++cars;
      EXPECT_EQ(go.tag(), "car");
      EXPECT_EQ(path->loopMode, PathLoopMode::Loop) << "a closed path";
      const auto& pts = path->points;
      ASSERT_GE(pts.size(), 3u);
      for (std::size_t i = 0; i < pts.size(); ++i) {
        // The modulo adds the closing leg: with four points, i = 3 pairs the last point with the
        // first.
        Vector3 a = pts[i], b = pts[(i + 1) % pts.size()];
        // Both ends must lie on the same strip. A corner point where two roads cross is held by
        // both, which is how a car may turn.
        bool onRoad = std::any_of(roads.begin(), roads.end(), [&](const Strip& s) { return s.Holds(a) && s.Holds(b); });
        EXPECT_TRUE(onRoad) << "leg " << i << " from " << a.x << "," << a.z << " to " << b.x << "," << b.z
                            << " stays on one road";
      }
    }
    EXPECT_GE(targets, kTargets[static_cast<std::size_t>(level - 1)]) << "enough marked targets";
    EXPECT_GE(cars, 1) << "traffic";
    // Clear this layout and let a frame pass, so that objects of two levels do not pile up.
    Destroy(root);
    Frames(1);
  }
}

TEST(LevelTemplateNames, OnlyPlainLevelNamesResolveInsideTheLevelFolder) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
  };
  // A levels/ prefix selects the level folder and allows one plain name after it; further slashes,
  // dots and spaces are refused. The prefix is case-sensitive, and a bare name without it resolves
  // in the templates folder.
  const Case cases[] = {
      {"levels/Level01", "levels/Level01.json"},
      {"levels/My_Level_2", "levels/My_Level_2.json"},
      {"Building", "templates/Building.json"},
      {"levels/", std::nullopt},
      {"levels/../scenes/Level3", std::nullopt},
      {"levels/a/b", std::nullopt},
      {"levels/Level 1", std::nullopt},
      {"levels/Level01.json", std::nullopt},
      {"levels/levels/Level01", std::nullopt},
      {"../templates/Car", std::nullopt},
      {"Levels/Level01", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SceneLoader::TemplateFile(c.name), c.file) << c.name;
}

TEST_F(LevelLayoutsTest, DamagedLayoutIsRefusedNamingItsFileAndField) {
  std::filesystem::create_directories(assetDir_ / "levels");
  std::ofstream(assetDir_ / "levels" / "Level01.json")
      << R"({"name": "Level01", "children": [{"name": "B", "components": [{"type": "MapMarker", "markerSise": 6}]}]})";
  StartEngine();
  std::string error;
  EXPECT_EQ(engine().scenes().Loader().Template("levels/Level01", &error), nullptr);
  // rfind with position 0 matches only at the start, so the message must open with the file's
  // path.
  EXPECT_EQ(error.rfind("levels/Level01.json", 0), 0u) << error;
  EXPECT_NE(error.find("markerSise"), std::string::npos) << error;
  EXPECT_EQ(engine().scenes().Loader().Template("levels/../scenes/Level3", &error), nullptr);
  EXPECT_NE(error.find("not a plain name"), std::string::npos) << error;
}

}  // namespace
}  // namespace aq::test
