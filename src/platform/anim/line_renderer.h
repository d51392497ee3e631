#pragma once
// LineRenderer: a strip of points drawn as a line (a laser beam, an aiming line). The
// renderer reads the points, widths and colours; enabled switches it on and off.
#include <span>
#include <vector>

#include "platform/core/component.h"

namespace aq {

class LineRenderer : public Component {
  AQ_COMPONENT(LineRenderer)

  /// Most points a line may have.
  static constexpr int kMaxPoints = 65536;

  /// The points, in world space (or relative to the object without useWorldSpace).
  std::vector<Vector3> positions;
  /// Width at the first and at the last point, world units.
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  bool useWorldSpace = true;
  /// Joins the last point back to the first.
  bool loop = false;

  [[nodiscard]] int positionCount() const { return static_cast<int>(positions.size()); }
  /// Resizes the strip (new points at the origin), clamped to 0..kMaxPoints.
  void SetPositionCount(int count);
  /// Sets point i; an index outside the strip changes nothing.
  void SetPosition(int index, const Vector3& point);
  /// Point i, or the origin outside the strip.
  [[nodiscard]] Vector3 GetPosition(int index) const;
  /// Replaces every point.
  void SetPositions(std::span<const Vector3> points);
  void SetWidth(float start, float end);
  void SetColors(const Color& start, const Color& end);
  /// Point i in world space.
  [[nodiscard]] Vector3 WorldPosition(int index) const;
};

}  // namespace aq
