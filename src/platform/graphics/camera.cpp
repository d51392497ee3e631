/*
 * Picks the camera the scene is seen through and converts points between the world, a camera's
 * viewport and the screen. Each conversion is worked out afresh from the transform, the camera's
 * fields and the current screen size, so there is no cached matrix to refresh. PixelSize feeds the
 * aspect ratio and through it the projection, and screen coordinates pass through viewport
 * coordinates in both directions.
 */
#include "platform/graphics/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/graphics/renderers.h"

namespace aq {

AQ_DEFINE_TYPE(Camera, Component)
void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("rect", &Camera::rect)
      .Field("depth", &Camera::depth)
      .Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::main() {
  // The oldest enabled camera tagged "MainCamera", else the oldest enabled one; the first
  // camera of an object stands for it, as GetComponent would pick it.
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  auto older = [](const Camera* a, const Camera* b) { return !b || a->gameObject()->creationSeq() < b->gameObject()->creationSeq(); };
  for (const Ref<Component>& r : World::Current().ComponentsOfType(Camera::StaticType())) {
    auto* c = static_cast<Camera*>(r.Get());
    GameObject* go = c ? c->gameObject() : nullptr;
    // An object whose first camera is disabled offers none: a second camera on it fails the
    // GetComponent test.
    if (!go || !go->activeInHierarchy() || go->GetComponent<Camera>() != c || !c->enabled()) continue;
    if (older(c, first)) first = c;
    if (go->CompareTag("MainCamera") && older(c, tagged)) tagged = c;
  }
  return tagged ? tagged : first;
}

// The floor of one pixel keeps aspect() from dividing by zero. On a 1280x720 screen, rect (0, 0,
// 0.5, 1) gives 640x720.
Vector2 Camera::PixelSize() const {
  Vector2 s = Screen::size();
  return {std::max(1.0f, s.x * rect.z), std::max(1.0f, s.y * rect.w)};
}

float Camera::aspect() const {
  Vector2 p = PixelSize();
  return p.x / p.y;
}

glm::mat4 Camera::ViewMatrix() const {
  Transform* t = transform();
  if (!t) return glm::mat4(1);
  // Inverse of the camera's pose without scale: the view space keeps +Z forward.
  glm::mat4 pose = glm::translate(glm::mat4(1), t->position()) * glm::mat4_cast(t->rotation());
  return glm::inverse(pose);
}

// The limits are applied here because the fields are stored as given: near and far planes of 0
// become 0.001 and 0.002. Depth comes out as -1..1, the range ViewportToWorldPoint unprojects.
glm::mat4 Camera::ProjectionMatrix() const {
  float fov = Math::Clamp(fieldOfView, 1.0f, 179.0f);
  float n = std::max(1e-3f, nearClipPlane);
  float f = std::max(n + 1e-3f, farClipPlane);
  return glm::perspectiveLH_NO(glm::radians(fov), aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
  glm::vec4 view = ViewMatrix() * glm::vec4(p, 1);
  glm::vec4 clip = ProjectionMatrix() * view;
  // Behind the camera w is negative and x and y come out mirrored, so callers have to check that z
  // is positive.
  float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const {
  Vector3 v = WorldToViewportPoint(p);
  Vector2 s = Screen::size();
  Vector2 px = PixelSize();
  return {s.x * rect.x + v.x * px.x, s.y * rect.y + v.y * px.y, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  glm::mat4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
  glm::vec4 nearP = inv * glm::vec4(v.x * 2 - 1, v.y * 2 - 1, -1, 1);
  glm::vec4 farP = inv * glm::vec4(v.x * 2 - 1, v.y * 2 - 1, 1, 1);
  Vector3 a = Vector3(nearP) / (std::fabs(nearP.w) > 1e-9f ? nearP.w : 1e-9f);
  Vector3 b = Vector3(farP) / (std::fabs(farP.w) > 1e-9f ? farP.w : 1e-9f);
  Vector3 dir = Math::Normalized(b - a);
  Vector3 fwd = transform() ? transform()->forward() : Vec3::forward;
  // along is the cosine between the ray and forward; dividing by it turns depth into length. At 60
  // degrees off axis, depth 10 needs 20 units.
  float along = glm::dot(dir, fwd);
  Vector3 origin = transform() ? transform()->position() : Vector3(0);
  return origin + dir * Math::SafeDivide(v.z, along, 0);
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  Vector2 s = Screen::size();
  Vector2 px = PixelSize();
  // Any positive depth gives the same direction, so 1 will do.
  Vector3 vp{Math::SafeDivide(screen.x - s.x * rect.x, px.x), Math::SafeDivide(screen.y - s.y * rect.y, px.y), 1};
  Vector3 origin = transform() ? transform()->position() : Vector3(0);
  return {origin, Math::Normalized(ViewportToWorldPoint(vp) - origin)};
}

void RegisterGraphicsTypes() {
  RegisterType<Camera>();
  RegisterRendererTypes();
}

}  // namespace aq
