#include "app/render/frustum.h"

#include <glm/geometric.hpp>

namespace aq {

Frustum Frustum::FromViewProjection(const glm::mat4& m) {
  // Rows of the matrix; each plane is row 3 plus or minus another row.
  const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
  const glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
  const glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
  const glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
  Frustum f;
  f.planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (glm::vec4& p : f.planes_) {
    const float len = glm::length(glm::vec3(p));
    // A degenerate plane (broken matrix) accepts everything rather than hiding the scene.
    p = len > 1e-12f ? p / len : glm::vec4(0, 0, 0, 1);
  }
  return f;
}

bool Frustum::IntersectsSphere(const Vector3& centre, float radius) const {
  for (const glm::vec4& p : planes_) {
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  }
  return true;
}

}  // namespace aq
