/*
 * Compares squared lengths and takes one root at the end; no vertices give 0.
 */
#include "app/render/mesh_data.h"

#include <algorithm>

namespace aq {

float MeshData::BoundingRadius() const {
  float r2 = 0;
  for (const MeshVertex& v : vertices) r2 = std::max(r2, glm::dot(v.position, v.position));
  return std::sqrt(r2);
}

}  // namespace aq
