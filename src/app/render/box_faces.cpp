/*
 * Works out which faces of a box are worth drawing and prepares index ranges to draw them. The
 * mask from BoxFacesTowards is a direct index into the subsets that GroupBoxFaces builds, where
 * BoxFaceOfNormal has assigned each triangle to a face.
 */
#include "app/render/box_faces.h"

#include <cmath>

#include <glm/matrix.hpp>

namespace aq {

namespace {

// In the box's own units: a face stays in unless the camera is this far behind its plane,
// well beyond the rounding of the inverse.
constexpr float kMargin = 1e-4f;

}  // namespace

// Ties go to X, then Y, so a zero vector counts as +X.
std::uint8_t BoxFaceOfNormal(const Vector3& n) {
  const Vector3 a = glm::abs(n);
  if (a.x >= a.y && a.x >= a.z) return n.x >= 0 ? kBoxFacePosX : kBoxFaceNegX;
  if (a.y >= a.z) return n.y >= 0 ? kBoxFacePosY : kBoxFaceNegY;
  return n.z >= 0 ? kBoxFacePosZ : kBoxFaceNegZ;
}

std::uint8_t BoxFacesTowards(const glm::mat4& model, const Vector3& camera) {
  const glm::mat3 linear(model);
  const float det = glm::determinant(linear);
  // The limit is on volume: a box scaled below about 0.0001 on every axis also keeps all its
  // faces.
  if (!std::isfinite(det) || std::abs(det) < 1e-12f) return kAllBoxFaces;
  // Moves the camera into box units: for an unrotated box 2 wide at x = 10, a camera at x = 12
  // lands at 1, beyond 0.4999, so +X is kept.
  const Vector3 local = glm::inverse(linear) * (camera - Vector3(model[3]));
  if (!std::isfinite(local.x) || !std::isfinite(local.y) || !std::isfinite(local.z)) return kAllBoxFaces;
  constexpr float kPlane = 0.5f - kMargin;
  std::uint8_t faces = 0;
  if (local.x > kPlane) faces |= kBoxFacePosX;
  if (local.x < -kPlane) faces |= kBoxFaceNegX;
  if (local.y > kPlane) faces |= kBoxFacePosY;
  if (local.y < -kPlane) faces |= kBoxFaceNegY;
  if (local.z > kPlane) faces |= kBoxFacePosZ;
  if (local.z < -kPlane) faces |= kBoxFaceNegZ;
  return faces;
}

BoxFaceIndices GroupBoxFaces(const MeshData& box) {
  BoxFaceIndices grouped;
  std::vector<std::uint8_t> triangleFace;
  for (std::size_t i = 0; i + 2 < box.indices.size(); i += 3) {
    Vector3 normal{0, 0, 0};
    for (std::size_t k = 0; k < 3; ++k) {
      const std::uint32_t v = box.indices[i + k];
      // The sum needs no normalising, since only its largest component and sign count.
      if (v < box.vertices.size()) normal += box.vertices[v].normal;
    }
    triangleFace.push_back(BoxFaceOfNormal(normal));
  }
  // A face belongs to 32 of the 64 masks, so a box of 12 triangles yields 1152 indices; mask 0
  // gets an empty range.
  for (int mask = 0; mask < kBoxFaceSubsets; ++mask) {
    IndexRange& range = grouped.subsets[static_cast<std::size_t>(mask)];
    range.first = static_cast<std::uint32_t>(grouped.indices.size());
    for (std::size_t t = 0; t < triangleFace.size(); ++t) {
      if ((triangleFace[t] & mask) == 0) continue;
      grouped.indices.insert(grouped.indices.end(), box.indices.begin() + static_cast<std::ptrdiff_t>(3 * t),
                             box.indices.begin() + static_cast<std::ptrdiff_t>(3 * t + 3));
    }
    range.count = static_cast<std::uint32_t>(grouped.indices.size()) - range.first;
  }
  return grouped;
}

}  // namespace aq
