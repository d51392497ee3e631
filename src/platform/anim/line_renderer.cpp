/*
 * Holds the points and look of a line and bounds what callers put in. The strip must have its size
 * before single points are set, since SetPosition does not grow it. WorldPosition reads through
 * GetPosition and applies the object's transform when points are relative.
 */
#include "platform/anim/line_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"

namespace aq {

AQ_DEFINE_TYPE(LineRenderer, Component)
void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
  t.Field("positions", &LineRenderer::positions)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Method("SetPositionCount", &LineRenderer::SetPositionCount);
}

void LineRenderer::SetPositionCount(int count) {
  // Clamping before the cast matters: a negative count would turn into a huge unsigned size.
  positions.resize(static_cast<std::size_t>(std::clamp(count, 0, kMaxPoints)), Vector3(0));
}

void LineRenderer::SetPosition(int index, const Vector3& point) {
  if (index < 0 || index >= positionCount()) return;
  // One bad coordinate rejects the whole point, and the old one stays.
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return;
  positions[static_cast<std::size_t>(index)] = point;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3(0);
  return positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> points) {
  // Points past the limit are dropped: of 70000, the first 65536 are kept.
  const std::size_t n = std::min(points.size(), static_cast<std::size_t>(kMaxPoints));
  positions.assign(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n));
}

void LineRenderer::SetWidth(float start, float end) {
  // Each end is handled alone, so a NaN start still lets a valid end through.
  if (std::isfinite(start)) startWidth = std::max(0.0f, start);
  if (std::isfinite(end)) endWidth = std::max(0.0f, end);
}

void LineRenderer::SetColors(const Color& start, const Color& end) {
  startColor = start;
  endColor = end;
}

Vector3 LineRenderer::WorldPosition(int index) const {
  const Vector3 p = GetPosition(index);
  const Transform* tr = transform();
  return useWorldSpace || !tr ? p : tr->TransformPoint(p);
}

}  // namespace aq
