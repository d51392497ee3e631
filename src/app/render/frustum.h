#pragma once
// View frustum planes for culling bounding spheres.
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/core/math.h"

namespace aq {

class Frustum {
 public:
  /// Planes of a GL clip space (z from -1 to 1) view-projection matrix.
  [[nodiscard]] static Frustum FromViewProjection(const glm::mat4& viewProjection);
  /// False only when the sphere lies wholly outside one plane.
  [[nodiscard]] bool IntersectsSphere(const Vector3& centre, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_{};  // xyz inward normal (unit), w offset
};

}  // namespace aq
