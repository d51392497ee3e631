#pragma once
// Which faces of a box the camera can see. From outside a box at most three of its six
// faces turn towards the camera; drawing only those spares the rasteriser shading the
// vertices of faces it would cull.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "app/render/mesh_data.h"
#include "platform/core/math.h"

namespace aq {

/// One bit per face of the unit box, by its outward normal.
enum BoxFace : std::uint8_t {
  kBoxFacePosX = 1,
  kBoxFaceNegX = 2,
  kBoxFacePosY = 4,
  kBoxFaceNegY = 8,
  kBoxFacePosZ = 16,
  kBoxFaceNegZ = 32,
};
inline constexpr std::uint8_t kAllBoxFaces = 63;
inline constexpr int kBoxFaceSubsets = 64;

/// The face whose outward normal is n: the axis of n's largest component, by its sign.
[[nodiscard]] std::uint8_t BoxFaceOfNormal(const Vector3& n);

/// Faces of the unit box (-0.5..0.5) placed by `model` whose outer side a perspective camera
/// at `camera` is on. A face seen edge-on stays in; a model that cannot be inverted or a
/// camera that is not finite gives every face. A camera inside the box sees none.
[[nodiscard]] std::uint8_t BoxFacesTowards(const glm::mat4& model, const Vector3& camera);

struct IndexRange {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

/// The box's triangles regrouped: for every subset of faces (a mask of BoxFace bits) a
/// range of `indices` holding the triangles of those faces in the mesh's own order.
struct BoxFaceIndices {
  std::vector<std::uint32_t> indices;
  std::array<IndexRange, kBoxFaceSubsets> subsets{};
};
[[nodiscard]] BoxFaceIndices GroupBoxFaces(const MeshData& box);

}  // namespace aq
