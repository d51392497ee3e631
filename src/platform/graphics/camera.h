#pragma once
// Camera: a perspective view of the scene. Works headless on the virtual screen size, so
// game rules (radar markers, screen points) use it the same way the renderer does.
#include "platform/core/behaviour.h"

namespace aq {

struct Ray {
  Vector3 origin{0};
  Vector3 direction{0, 0, 1};
};

class Camera : public Component {
  AQ_COMPONENT(Camera)
  /// Vertical field of view in degrees.
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  /// Normalised viewport rectangle on the screen (x, y from the bottom-left, width, height).
  Vector4 rect{0, 0, 1, 1};
  /// Higher depth draws later (on top).
  float depth = 0;
  Color backgroundColor{0.55f, 0.72f, 0.9f, 1};

  /// The camera tagged "MainCamera" (or the first enabled camera), or nullptr.
  static Camera* main();

  [[nodiscard]] float aspect() const;
  [[nodiscard]] glm::mat4 ViewMatrix() const;
  [[nodiscard]] glm::mat4 ProjectionMatrix() const;
  /// (x, y) in 0..1 across the camera's viewport, z the distance along the view direction.
  [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& p) const;
  /// (x, y) in screen pixels from the bottom-left, z the distance along the view direction.
  [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& p) const;
  /// The world point at viewport (x, y) and distance z.
  [[nodiscard]] Vector3 ViewportToWorldPoint(const Vector3& v) const;
  [[nodiscard]] Ray ScreenPointToRay(const Vector2& screen) const;
  /// Size of the camera's viewport in pixels.
  [[nodiscard]] Vector2 PixelSize() const;
};

void RegisterGraphicsTypes();

}  // namespace aq
