// Which faces of a box reach the rasteriser: the faces turned to the camera, checked
// against each face's own plane, and the mesh's triangles grouped by face.
#include "app/render/box_faces.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "app/render/mesh_generator.h"

namespace aq {
namespace {

// The matrices multiply on the right, so a point is scaled first, then turned, then moved. The
// scale therefore acts along the box's own axes, whatever the yaw.
glm::mat4 Placed(Vector3 at, Vector3 scale, float yawDegrees = 0) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
  m = glm::rotate(m, glm::radians(yawDegrees), {0, 1, 0});
  return glm::scale(m, scale);
}

TEST(BoxFaces, TheFacesTurnedToTheCamera) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    glm::mat4 model;
    Vector3 camera;
    std::uint8_t faces;
  };
  // The box reaches 0.5 from its centre on each axis. Stretched by 10 it reaches 5 along x, so a
  // camera at x 4 is between the two x faces and sees only the -z one. Results name local faces,
  // which is why a mirrored box seen from world +x reports -x. A zero scale or a camera that is
  // not finite gives every face, so nothing visible is dropped.
  const Case cases[] = {
      {"straight ahead", glm::mat4(1.0f), {0, 0, -5}, kBoxFaceNegZ},
      {"above, right, in front", glm::mat4(1.0f), {3, 4, -5}, kBoxFacePosX | kBoxFacePosY | kBoxFaceNegZ},
      {"in a face's plane: seen edge-on, kept", glm::mat4(1.0f), {0.5f, 0, -5}, kBoxFacePosX | kBoxFaceNegZ},
      {"inside", glm::mat4(1.0f), {0.1f, -0.2f, 0.3f}, 0},
      {"stretched: inside along x", Placed({0, 0, 0}, {10, 1, 1}), {4, 0, -5}, kBoxFaceNegZ},
      {"a quarter turn about y takes local +x to world -z", Placed({0, 0, 0}, {1, 1, 1}, 90), {0, 0, -5},
       kBoxFacePosX},
      {"mirrored: local -x lies at world +x", Placed({0, 0, 0}, {-1, 1, 1}), {3, 0, 0}, kBoxFaceNegX},
      {"flat on one axis", Placed({0, 0, 0}, {1, 0, 1}), {0, 0, -5}, kAllBoxFaces},
      {"camera not finite", glm::mat4(1.0f), {nan, 0, 0}, kAllBoxFaces},
  };
  for (const Case& c : cases) EXPECT_EQ(BoxFacesTowards(c.model, c.camera), c.faces) << c.what;
}

// Over many placements: a face is in exactly when the camera is on its outer side, as the
// rasteriser's own culling decides it from the face's plane in the world.
TEST(BoxFaces, AgreeWithEachFacesPlane) {
  // The fixed seed repeats the same placements from run to run, so a reported number can be
  // reproduced.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-20, 20), size(0.2f, 15), angle(-180, 180);
  const MeshData box = MeshGenerator::Box();
  for (int n = 0; n < 2000; ++n) {
    glm::mat4 model = glm::translate(glm::mat4(1.0f), {pos(rng), pos(rng), pos(rng)});
    model = glm::rotate(model, glm::radians(angle(rng)), glm::normalize(Vector3{pos(rng), pos(rng), pos(rng) + 0.1f}));
    // Every fifth placement is mirrored along x. Sizes start at 0.2, so the matrix can always be
    // inverted below.
    model = glm::scale(model, {size(rng) * (n % 5 == 0 ? -1.0f : 1.0f), size(rng), size(rng)});
    const Vector3 camera{pos(rng), pos(rng), pos(rng)};
    const std::uint8_t faces = BoxFacesTowards(model, camera);
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling and
    // pointing outwards under mirroring: with x scaled by -2, the normal (1, 0, 0) becomes (-0.5,
    // 0, 0). The result is not unit length, so only the sign of the side value has a direct
    // meaning.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(model)));
    for (const MeshVertex& v : box.vertices) {
      const Vector3 world = Vector3(model * glm::vec4(v.position, 1.0f));
      const float side = glm::dot(camera - world, normals * v.normal);
      const bool in = (faces & BoxFaceOfNormal(v.normal)) != 0;
      // Far enough from the plane that rounding cannot decide it.
      if (std::abs(side) > 1e-2f) {
        EXPECT_EQ(in, side > 0) << "placement " << n;
      }
    }
  }
}

TEST(BoxFaces, TrianglesGroupedByFace) {
  const MeshData box = MeshGenerator::Box();
  const BoxFaceIndices grouped = GroupBoxFaces(box);
  // A mask is a set of face bits and picks its own index range. Each bit adds two triangles, or 6
  // indices: a mask of two faces has 12, and mask 0 has an empty range.
  for (int mask = 0; mask < kBoxFaceSubsets; ++mask) {
    const IndexRange range = grouped.subsets[static_cast<std::size_t>(mask)];
    ASSERT_LE(range.first + range.count, grouped.indices.size());
    EXPECT_EQ(range.count, 6u * static_cast<unsigned>(std::popcount(static_cast<unsigned>(mask)))) << mask;
    for (std::uint32_t i = range.first; i < range.first + range.count; ++i)
      EXPECT_NE(BoxFaceOfNormal(box.vertices[grouped.indices[i]].normal) & mask, 0) << mask;
  }
  // Vector equality also compares order, so the full mask must give the mesh's indices in their
  // original sequence, not merely the same triangles.
  const IndexRange all = grouped.subsets[kAllBoxFaces];
  const std::vector<std::uint32_t> whole(grouped.indices.begin() + all.first,
                                         grouped.indices.begin() + all.first + all.count);
  EXPECT_EQ(whole, box.indices) << "every face: the mesh as it was";
}

}  // namespace
}  // namespace aq
