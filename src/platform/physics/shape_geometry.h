#pragma once
// Exact geometry of a scaled box, sphere or capsule, used for the queries that
// need a true distance (explosion falloff, sphere overlaps, rays that start
// inside a shape). Works in the shape's own frame: origin at the shape centre,
// axes of the body.
#include <optional>

#include "platform/physics/physics_types.h"

namespace aq {

class ShapeGeometry {
 public:
  /// Smallest extent or radius a shape is given, so no shape is degenerate (units).
  static constexpr float kMinExtent = 1e-3f;

  /// Shape after scale; non-finite or tiny sizes are replaced by safe ones.
  [[nodiscard]] static ShapeGeometry FromDesc(const ShapeDesc& desc, Vector3 scale);
  /// Upright capsule of a character after scale.
  [[nodiscard]] static ShapeGeometry Character(float radius, float height, Vector3 center, Vector3 scale);

  [[nodiscard]] ShapeKind Kind() const { return kind_; }
  [[nodiscard]] CapsuleAxis Axis() const { return axis_; }
  /// Shape centre relative to the body position, in body axes (already scaled).
  [[nodiscard]] Vector3 Offset() const { return offset_; }
  /// Box half extents.
  [[nodiscard]] Vector3 HalfExtents() const { return halfExtents_; }
  /// Sphere or capsule radius.
  [[nodiscard]] float Radius() const { return radius_; }
  /// Capsule: half the length of the inner segment (0 makes it a sphere).
  [[nodiscard]] float HalfSegment() const { return halfSegment_; }

  /// Point of the solid closest to p (p itself when inside), shape frame.
  [[nodiscard]] Vector3 ClosestPoint(Vector3 p) const;
  /// Distance from p to the surface, negative inside, shape frame.
  [[nodiscard]] float SignedDistance(Vector3 p) const;

  struct RayHit {
    float distance = 0;  ///< Along the ray, units.
    Vector3 normal{0};   ///< Outward unit normal, shape frame.
  };
  /// Entry point of a ray from origin along unit dir within maxDistance, shape frame. A ray that
  /// starts inside the solid has no entry and hits nothing.
  [[nodiscard]] std::optional<RayHit> Raycast(Vector3 origin, Vector3 dir, float maxDistance) const;

 private:
  [[nodiscard]] Vector3 AxisVector() const;
  [[nodiscard]] std::optional<RayHit> RayBox(Vector3 o, Vector3 d, float maxDistance) const;
  [[nodiscard]] std::optional<RayHit> RayCapsule(Vector3 o, Vector3 d, float maxDistance) const;

  ShapeKind kind_ = ShapeKind::Box;
  CapsuleAxis axis_ = CapsuleAxis::Y;
  Vector3 offset_{0};
  Vector3 halfExtents_{0.5f};
  float radius_ = 0.5f;
  float halfSegment_ = 0;
};

}  // namespace aq
