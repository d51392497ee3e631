/*
 * Builds left-handed view and projection matrices from a camera pose. LookAt turns its two points
 * into a rotation and goes through Perspective, which inverts the pose into the view matrix and
 * takes the projection from a helper that replaces unusable lens values. Position reverses the
 * view step.
 */
#include "app/render/render_camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace aq {

namespace {
// Keeps the projection finite whatever the caller passes.
glm::mat4 SafePerspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
  if (!std::isfinite(fovDegrees) || fovDegrees <= 1.0f || fovDegrees >= 179.0f) fovDegrees = 60.0f;
  if (!std::isfinite(aspect) || aspect <= 1e-4f) aspect = 1.0f;
  if (!std::isfinite(nearPlane) || nearPlane <= 1e-4f) nearPlane = 0.1f;
  // Compared with the near plane as repaired above: near 0 with far 0.05 becomes 0.1 and 100.
  if (!std::isfinite(farPlane) || farPlane <= nearPlane * 1.001f) farPlane = nearPlane * 1000.0f;
  // Left-handed: +Z goes into the screen, matching the engine's +Z forward.
  return glm::perspectiveLH_NO(fovDegrees * Math::Deg2Rad, aspect, nearPlane, farPlane);
}
}  // namespace

RenderCamera RenderCamera::Perspective(const Vector3& position, const Quaternion& rotation, float fovDegrees,
                                       float aspect, float nearPlane, float farPlane) {
  RenderCamera camera;
  // Normalised first, because a quaternion of another length would put scale into the matrix.
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(glm::normalize(rotation));
  camera.view = glm::inverse(world);
  camera.projection = SafePerspective(fovDegrees, aspect, nearPlane, farPlane);
  return camera;
}

RenderCamera RenderCamera::LookAt(const Vector3& eye, const Vector3& target, float fovDegrees, float aspect,
                                  float nearPlane, float farPlane) {
  return Perspective(eye, Math::LookRotation(target - eye, Vec3::up), fovDegrees, aspect, nearPlane, farPlane);
}

Vector3 RenderCamera::Position() const { return Vector3(glm::inverse(view)[3]); }

}  // namespace aq
