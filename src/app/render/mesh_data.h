#pragma once
// A triangle mesh in CPU memory, as the generator makes it and the library uploads it.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace aq {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;  ///< unit length, pointing out of the surface
  Vector2 uv;      ///< 0..1
};

/// Indexed triangles, counter-clockwise when seen from outside (the side the normal points to).
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
  /// Radius of a sphere about the origin that holds every vertex.
  [[nodiscard]] float BoundingRadius() const;
};

}  // namespace aq
