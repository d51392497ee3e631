#pragma once
// What a frame is seen through: matrices, the part of the target it covers, the clear colour.
#include <glm/mat4x4.hpp>

#include "platform/core/math.h"

namespace aq {

/// Pixels from the bottom-left corner of the target, as GL counts them; a zero width or
/// height means the whole target.
struct Viewport {
  int x = 0, y = 0, width = 0, height = 0;
};

struct RenderCamera {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  Viewport viewport;
  Color clearColour{0.55f, 0.72f, 0.9f, 1.0f};
  bool clear = true;  ///< clears colour and depth of the viewport first

  /// Perspective camera at a position with a rotation (engine axes: looks along +Z, Y up,
  /// +X to the right on screen). fov is vertical, in degrees; planes in world units.
  [[nodiscard]] static RenderCamera Perspective(const Vector3& position, const Quaternion& rotation,
                                                float fovDegrees, float aspect, float nearPlane,
                                                float farPlane);
  /// Perspective camera at eye looking at target with world up.
  [[nodiscard]] static RenderCamera LookAt(const Vector3& eye, const Vector3& target, float fovDegrees,
                                           float aspect, float nearPlane, float farPlane);
  /// The camera's world position, from the view matrix.
  [[nodiscard]] Vector3 Position() const;
};

}  // namespace aq
