/*
 * Builds figures out of primitive meshes and judges them by the space they fill. Extent turns the
 * items of a RenderList into a world box, and the bounds, building and pose tests measure with it,
 * so UnitHalfExtent has to agree with the sizes of the generated meshes. Poses are told apart by
 * how high or how far the parts reach, and unusable sizes and phases must still give finite
 * matrices.
 */
#include "app/render/procedural_models.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/log.h"

namespace aq {
namespace {

// Corners of the unit primitive each mesh kind stands for.
Vector3 UnitHalfExtent(MeshKind kind) {
  switch (kind) {
    case MeshKind::Capsule:
    case MeshKind::Cylinder: return {0.5f, 1.0f, 0.5f};
    case MeshKind::Plane: return {0.5f, 0.0f, 0.5f};
    // Box and sphere share this, as both just fit a cube of side 1.
    default: return {0.5f, 0.5f, 0.5f};
  }
}

// World box around every item of the list (conservative: the primitives' boxes).
FigureBounds Extent(const RenderList& list) {
  // Starts inside out so that the first corner replaces both ends; a list with no items returns it
  // in that state.
  FigureBounds b{Vector3(1e9f), Vector3(-1e9f)};
  for (const RenderItem& item : list.Items()) {
    const Vector3 h = UnitHalfExtent(item.mesh);
    for (int i = 0; i < 8; ++i) {
      // The three low bits of i choose the sign per axis: i = 5, binary 101, gives +x, -y, +z.
      const Vector3 corner{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
      const Vector3 p(item.model * glm::vec4(corner, 1));
      b.min = glm::min(b.min, p);
      b.max = glm::max(b.max, p);
    }
  }
  return b;
}

float Top(const RenderList& list) { return Extent(list).max.y; }

bool AllFinite(const RenderList& list) {
  for (const RenderItem& item : list.Items())
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r)
        if (!std::isfinite(item.model[c][r])) return false;
  return true;
}

class FigureTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FigureTest, FillsItsStatedBoundsAndFollowsTheWorldMatrix) {
  const std::string name = GetParam();
  RenderList list;
  ASSERT_TRUE(ProceduralModels::Add(list, name, glm::mat4(1.0f)));
  ASSERT_GE(list.Items().size(), 3u) << "a figure is made of several parts";
  const std::optional<FigureBounds> stated = ProceduralModels::Bounds(name);
  ASSERT_TRUE(stated);
  const FigureBounds got = Extent(list);
  // Primitive boxes overstate rotated parts a little, hence the slack.
  const float slack = 0.35f;
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_GE(got.min[axis], stated->min[axis] - slack) << name << " axis " << axis;
    EXPECT_LE(got.max[axis], stated->max[axis] + slack) << name << " axis " << axis;
    // Without a lower limit a tiny figure inside the bounds would pass. Of a stated height of 10,
    // at least 6 must be filled.
    EXPECT_GE(got.max[axis] - got.min[axis], 0.6f * (stated->max[axis] - stated->min[axis]))
        << name << " is much smaller than stated along axis " << axis;
  }
  EXPECT_LE(got.min.y, 0.35f) << name << " reaches down to the ground";

  RenderList moved;
  const Vector3 offset{100, 5, -40};
  ProceduralModels::Add(moved, name, glm::translate(glm::mat4(1.0f), offset));
  ASSERT_EQ(moved.Items().size(), list.Items().size());
  const FigureBounds shifted = Extent(moved);
  // A translation shifts the box without changing its shape, so the low corners differ by the
  // offset alone.
  EXPECT_NEAR(glm::length(shifted.min - got.min - offset), 0.0f, 1e-3f);
}

// The figure's name also becomes part of the test's name, where only letters, digits and
// underscores are allowed.
INSTANTIATE_TEST_SUITE_P(AllFigures, FigureTest,
                         ::testing::Values("Gorilla", "Building", "Car", "Human", "Launcher", "Soldier", "Rubble"),
                         [](const auto& info) { return info.param; });

TEST(ProceduralModels, UnknownFigureAddsNothingAndSaysSo) {
  LogSink::SetEcho(false);
  // Emptied so that a mention of Dragon has to come from the call below.
  LogSink::Clear();
  RenderList list;
  EXPECT_FALSE(ProceduralModels::Add(list, "Dragon", glm::mat4(1.0f)));
  EXPECT_TRUE(list.Items().empty());
  EXPECT_TRUE(LogSink::Contains("Dragon"));
  EXPECT_FALSE(ProceduralModels::Bounds("Dragon"));
}

TEST(ProceduralModels, BuildingTakesItsHeightFootprintAndFacade) {
  FigureParams params;
  params.height = 40;
  params.footprint = {8, 20};
  params.variant = 1;
  RenderList list;
  ProceduralModels::Building(list, glm::mat4(1.0f), params);
  const FigureBounds b = Extent(list);
  EXPECT_NEAR(b.max.y, 40, 4.5f);
  // With the line above this puts the top between 40 and 44.5: it may rise over the height asked
  // for, but not fall short of it.
  EXPECT_GE(b.max.y, 40);
  EXPECT_NEAR(b.max.x - b.min.x, 8, 0.8f);
  EXPECT_NEAR(b.max.z - b.min.z, 20, 0.8f);
  EXPECT_EQ(list.TextureName(list.Items()[0].textureSlot), ProceduralModels::FacadeTexture(1));
  EXPECT_NE(ProceduralModels::FacadeTexture(0), ProceduralModels::FacadeTexture(1));
  // -3 and 1 lie four apart. In C++ -3 % 4 is -3, so a plain remainder would not do as an index.
  EXPECT_EQ(ProceduralModels::FacadeTexture(-3), ProceduralModels::FacadeTexture(1)) << "variants wrap round";

  // Three sorts of unusable size at once: a height of NaN, a negative width and a depth of zero.
  params.height = std::numeric_limits<float>::quiet_NaN();
  params.footprint = {-5, 0};
  RenderList fallback;
  ProceduralModels::Building(fallback, glm::mat4(1.0f), params);
  EXPECT_TRUE(AllFinite(fallback));
  EXPECT_NEAR(Extent(fallback).max.y, 24, 4.5f) << "unusable sizes fall back to the default";
}

TEST(ProceduralModels, GorillaPosesMoveTheBodyAsNamed) {
  auto pose = [](GorillaPoseKind kind, float phase) {
    RenderList list;
    FigureParams params;
    params.pose = {kind, phase};
    ProceduralModels::Gorilla(list, glm::mat4(1.0f), params);
    return list;
  };
  // The idle figure's top is the yardstick for the raised and fallen poses below.
  const float standing = Top(pose(GorillaPoseKind::Idle, 0));
  EXPECT_GT(Top(pose(GorillaPoseKind::Attack, 0.4f)), standing + 1.0f) << "fist raised over the head";
  EXPECT_GT(Top(pose(GorillaPoseKind::Attack2, 0.45f)), standing + 1.0f) << "both fists up";
  EXPECT_LT(Top(pose(GorillaPoseKind::Death, 1.0f)), standing * 0.5f) << "lying on the ground";
  EXPECT_LT(Extent(pose(GorillaPoseKind::Death, 1.0f)).min.z, -3.0f) << "fallen backwards";

  // A walk cycle swings the legs: half a cycle on, the other foot is in front.
  auto footReach = [&](float phase, bool left) {
    float reach = -1e9f;
    const RenderList walking = pose(GorillaPoseKind::Walk, phase);
    for (const RenderItem& item : walking.Items()) {
      const Vector3 centre(item.model[3]);
      // Feet are picked by place, not by name: parts centred below a height of 1, with x under 0
      // taken as left. The largest z is the foremost, and -1e9 is left if nothing matches.
      if (centre.y < 1.0f && (centre.x < 0) == left) reach = std::max(reach, centre.z);
    }
    return reach;
  };
  EXPECT_GT(footReach(0.25f, true), footReach(0.25f, false) + 0.5f);
  EXPECT_GT(footReach(0.75f, false), footReach(0.75f, true) + 0.5f);
  // Phase 1.25 is one whole cycle past 0.25.
  EXPECT_NEAR(footReach(1.25f, true), footReach(0.25f, true), 1e-4f) << "the cycle repeats";

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Win ends the loop, so a pose placed after it in the enum would go untested here.
  for (int kind = 0; kind <= static_cast<int>(GorillaPoseKind::Win); ++kind) {
    for (float phase : {0.0f, 0.5f, 1.0f, -3.0f, 1e9f, nan}) {
      const RenderList list = pose(static_cast<GorillaPoseKind>(kind), phase);
      EXPECT_TRUE(AllFinite(list)) << "pose " << kind << " phase " << phase;
      // Poses move the parts but neither add nor drop one, whatever the phase.
      EXPECT_EQ(list.Items().size(), pose(GorillaPoseKind::Idle, 0).Items().size());
    }
  }
}

TEST(ProceduralModels, GorillaWearsTheChosenFurAndTint) {
  FigureParams params;
  params.skin = "fur_golden";
  params.colour = {1, 0.5f, 0.5f, 1};
  RenderList list;
  ProceduralModels::Gorilla(list, glm::mat4(1.0f), params);
  int fur = 0;
  for (const RenderItem& item : list.Items()) {
    if (list.TextureName(item.textureSlot) != "fur_golden") continue;
    ++fur;
    EXPECT_EQ(item.colour, params.colour);
  }
  // Keeps the test from passing when no item wears the fur and the loop has compared nothing.
  EXPECT_GT(fur, 10);
}

TEST(ProceduralModels, PeopleAndSoldiersReactToTheirPoses) {
  for (const char* figure : {"Human", "Soldier"}) {
    FigureParams params;
    RenderList standing, dead;
    ProceduralModels::Add(standing, figure, glm::mat4(1.0f), params);
    // Phase 1 is the end of the fall, with the body down.
    params.pose = {GorillaPoseKind::Death, 1};
    ProceduralModels::Add(dead, figure, glm::mat4(1.0f), params);
    EXPECT_GT(Top(standing), 1.6f) << figure;
    EXPECT_LT(Top(dead), 0.7f) << figure;
  }
}

}  // namespace
}  // namespace aq
