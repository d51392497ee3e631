/*
 * Builds the primitive meshes at every detail level and checks their geometry against figures
 * worked out by hand. The parameterised test takes one MeshCase per shape, goes over the vertices
 * for size, normals and texture coordinates, then over the triangles for winding and area. A
 * separate test covers the parsing and naming of mesh kinds.
 */
#include "app/render/mesh_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace aq {
namespace {

struct MeshCase {
  MeshKind kind;
  Vector3 halfExtent;  // documented size
  float boundingRadius;
  // False for the plane: its vertices lie level with the centre, so their dot product with the
  // normal is 0 and the outward check would fail.
  bool closed;
};

class MeshGeneratorTest : public ::testing::TestWithParam<MeshCase> {};

// A point inside the shape that every outward normal points away from: the centre, or for
// a capsule the nearest point of its axis segment.
Vector3 Core(MeshKind kind, const Vector3& p) {
  // The axis segment ends at 0.5, the half height 1.0 less the cap radius 0.5. For p = (0, 0.9,
  // 0.3) the core is (0, 0.5, 0), the centre of the upper cap.
  if (kind == MeshKind::Capsule) return {0, std::clamp(p.y, -0.5f, 0.5f), 0};
  return {0, 0, 0};
}

TEST_P(MeshGeneratorTest, IsAWellFormedOutwardFacingMeshOfTheDocumentedSizeAtEveryDetail) {
  const MeshCase c = GetParam();
  size_t finer = 0;  // triangles at the detail before
  for (int level = 0; level < kMeshDetailCount; ++level) {
    const auto detail = static_cast<MeshDetail>(level);
    SCOPED_TRACE("detail " + std::to_string(level));
    const MeshData mesh = MeshGenerator::Build(c.kind, detail);
    const bool round = IsRound(c.kind);
    // finer is 0 on the first pass, which has nothing to compare with; after that it holds the
    // count of the level just before.
    if (finer > 0 && round) {
      EXPECT_LT(mesh.indices.size() / 3, finer) << "a coarser detail has fewer triangles";
    } else if (finer > 0) {
      EXPECT_EQ(mesh.indices.size() / 3, finer) << "flat shapes are the same at every detail";
    }
    finer = mesh.indices.size() / 3;
    ASSERT_FALSE(mesh.vertices.empty());
    // The triangle loop below reads i + 1 and i + 2, which stay inside the indices only if they
    // come in whole threes.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    Vector3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
      EXPECT_GE(v.uv.x, 0.0f);
      EXPECT_LE(v.uv.x, 1.0f);
      EXPECT_GE(v.uv.y, 0.0f);
      EXPECT_LE(v.uv.y, 1.0f);
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      if (c.closed) {
        EXPECT_GT(glm::dot(v.normal, v.position - Core(c.kind, v.position)), 0.0f)
            << "normal points inwards at " << v.position.x << "," << v.position.y << "," << v.position.z;
      }
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(hi[axis], c.halfExtent[axis], 1e-4f) << "axis " << axis;
      EXPECT_NEAR(lo[axis], -c.halfExtent[axis], 1e-4f) << "axis " << axis;
    }
    double area = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      ASSERT_LT(mesh.indices[i], mesh.vertices.size());
      ASSERT_LT(mesh.indices[i + 1], mesh.vertices.size());
      ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
      const MeshVertex& a = mesh.vertices[mesh.indices[i]];
      const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
      const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
      const Vector3 cross = glm::cross(b.position - a.position, d.position - a.position);
      // The cross product points to the side from which the corners run counterclockwise, so it
      // must agree with the normals. A triangle of no area gives 0 and fails too.
      EXPECT_GT(glm::dot(cross, a.normal + b.normal + d.normal), 0.0f) << "triangle " << i / 3 << " is wound inwards";
      area += 0.5 * glm::length(cross);
    }
    EXPECT_NEAR(mesh.BoundingRadius(), c.boundingRadius, 1e-3f);
    // Surface areas of the ideal shapes (a coarse mesh is a little smaller: by detail, at most
    // this fraction).
    constexpr double kAreaShortfall[kMeshDetailCount] = {0.03, 0.04, 0.07, 0.15, 0.5};
    const double pi = 3.14159265358979;
    double ideal = 0;
    // The capsule is two half spheres, pi together, plus a side of 2 * pi * 0.5 * 1. The cylinder
    // is two discs of pi * 0.25 plus a side of 2 * pi * 0.5 * 2, about 7.85 in total.
    switch (c.kind) {
      case MeshKind::Box: ideal = 6; break;
      case MeshKind::Sphere: ideal = pi; break;
      case MeshKind::Capsule: ideal = pi + pi * 1.0; break;
      case MeshKind::Cylinder: ideal = 2 * pi * 0.25 + pi * 2.0; break;
      case MeshKind::Plane: ideal = 1; break;
    }
    EXPECT_NEAR(area, ideal, ideal * kAreaShortfall[level]);
  }
}

// The radii reach from the centre to the farthest point: sqrt(3 * 0.25) = 0.8660 for the box,
// sqrt(0.25 + 1) = 1.1180 for the cylinder, sqrt(0.5) = 0.7071 for the plane.
INSTANTIATE_TEST_SUITE_P(Primitives, MeshGeneratorTest,
                         ::testing::Values(MeshCase{MeshKind::Box, {0.5f, 0.5f, 0.5f}, 0.8660f, true},
                                           MeshCase{MeshKind::Sphere, {0.5f, 0.5f, 0.5f}, 0.5f, true},
                                           MeshCase{MeshKind::Capsule, {0.5f, 1.0f, 0.5f}, 1.0f, true},
                                           MeshCase{MeshKind::Cylinder, {0.5f, 1.0f, 0.5f}, 1.1180f, true},
                                           MeshCase{MeshKind::Plane, {0.5f, 0.0f, 0.5f}, 0.7071f, false}),
                         [](const auto& info) { return std::string(MeshKindName(info.param.kind)); });

// Case is ignored but the whole name must match, so "Boxy" is refused though it starts with a
// known one.
TEST(MeshKind, ParsesSceneNamesWhateverTheirCase) {
  const std::pair<const char*, std::optional<MeshKind>> cases[] = {
      {"Box", MeshKind::Box},         {"cube", MeshKind::Box},         {"SPHERE", MeshKind::Sphere},
      {"capsule", MeshKind::Capsule}, {"Cylinder", MeshKind::Cylinder}, {"plane", MeshKind::Plane},
      {"cone", std::nullopt},         {"", std::nullopt},              {"Boxy", std::nullopt}};
  for (const auto& [name, expected] : cases) EXPECT_EQ(ParseMeshKind(name), expected) << name;
  EXPECT_EQ(MeshKindName(static_cast<MeshKind>(42)), "?");
}

}  // namespace
}  // namespace aq
