/*
 * Turns a shape description and a scale into a cleaned-up box, sphere or capsule, then answers
 * distance, closest-point and ray questions about it. FromDesc fixes the sizes once, and the
 * queries divide by the radius relying on that. Each query switches on the kind and expects points
 * in the shape frame, so the stored offset is never applied here. Rays need a unit direction,
 * because the sphere test leaves out the quadratic's leading term.
 */
#include "platform/physics/shape_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace aq {
namespace {

float FiniteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Works per component, so one NaN does not discard the two good values beside it.
Vector3 FiniteOr(Vector3 v, Vector3 fallback) {
  return {FiniteOr(v.x, fallback.x), FiniteOr(v.y, fallback.y), FiniteOr(v.z, fallback.z)};
}

// NaN and infinity become 0 and are then raised to the minimum, while a negative size counts by
// magnitude: -2 gives 2.
float Extent(float v) { return std::max(std::fabs(FiniteOr(v, 0)), ShapeGeometry::kMinExtent); }

// Ray against a sphere at the origin; nothing when the ray starts inside.
std::optional<ShapeGeometry::RayHit> RaySphere(Vector3 o, Vector3 d, float radius, float maxDistance) {
  // Zero means the origin lies on the surface, which still counts as a hit at distance 0 when the
  // ray heads inwards.
  const float c = glm::dot(o, o) - radius * radius;
  if (c < 0) return std::nullopt;
  const float b = glm::dot(o, d);
  const float disc = b * b - c;
  if (disc < 0) return std::nullopt;
  // Takes the nearer root. From (0,0,-3) along +z with radius 1: c = 8, b = -3, disc = 1, so t =
  // 2. A sphere behind the origin gives a negative t.
  const float t = -b - std::sqrt(disc);
  if (t < 0 || t > maxDistance) return std::nullopt;
  return ShapeGeometry::RayHit{t, (o + d * t) / radius};
}

int AxisIndex(CapsuleAxis a) {
  switch (a) {
    case CapsuleAxis::X: return 0;
    case CapsuleAxis::Z: return 2;
    case CapsuleAxis::Y: break;
  }
  return 1;
}

}  // namespace

ShapeGeometry ShapeGeometry::FromDesc(const ShapeDesc& desc, Vector3 scaleIn) {
  const Vector3 scale = glm::abs(FiniteOr(scaleIn, Vector3(1)));
  ShapeGeometry g;
  g.kind_ = desc.kind;
  g.axis_ = desc.axis;
  // Keeps the sign of the scale, unlike the sizes, so a mirrored body mirrors its centre: 1 at
  // scale -2 lands at -2.
  g.offset_ = FiniteOr(desc.center, Vector3(0)) * FiniteOr(scaleIn, Vector3(1));
  switch (desc.kind) {
    case ShapeKind::Box:
      g.halfExtents_ = {Extent(desc.size.x * scale.x * 0.5f), Extent(desc.size.y * scale.y * 0.5f),
                        Extent(desc.size.z * scale.z * 0.5f)};
      break;
    case ShapeKind::Sphere:
      // A sphere cannot become an ellipsoid, so the largest axis scale wins.
      g.radius_ = Extent(desc.radius * std::max({scale.x, scale.y, scale.z}));
      break;
    case ShapeKind::Capsule: {
      const int a = AxisIndex(desc.axis);
      const float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
      g.radius_ = Extent(desc.radius * across);
      const float half = Extent(desc.height * scale[a]) * 0.5f;
      // The height includes both caps: height 2 with radius 0.5 leaves a half segment of 0.5. When
      // the height is below the diameter the radius wins and the shape is a sphere.
      g.halfSegment_ = std::max(0.0f, half - g.radius_);
      break;
    }
  }
  return g;
}

ShapeGeometry ShapeGeometry::Character(float radius, float height, Vector3 center, Vector3 scale) {
  ShapeDesc desc;
  desc.kind = ShapeKind::Capsule;
  desc.axis = CapsuleAxis::Y;
  desc.radius = radius;
  desc.height = height;
  desc.center = center;
  return FromDesc(desc, scale);
}

Vector3 ShapeGeometry::AxisVector() const {
  Vector3 v(0);
  v[AxisIndex(axis_)] = 1;
  return v;
}

Vector3 ShapeGeometry::ClosestPoint(Vector3 p) const {
  switch (kind_) {
    case ShapeKind::Box:
      return glm::clamp(p, -halfExtents_, halfExtents_);
    case ShapeKind::Sphere: {
      const float len = glm::length(p);
      // The inside test comes first, so len is above zero whenever it divides.
      return len <= radius_ ? p : p * (radius_ / len);
    }
    case ShapeKind::Capsule: {
      const Vector3 axis = AxisVector();
      const Vector3 onSegment = axis * Math::Clamp(glm::dot(p, axis), -halfSegment_, halfSegment_);
      const Vector3 d = p - onSegment;
      const float len = glm::length(d);
      return len <= radius_ ? p : onSegment + d * (radius_ / len);
    }
  }
  return p;
}

float ShapeGeometry::SignedDistance(Vector3 p) const {
  switch (kind_) {
    case ShapeKind::Box: {
      // Per-axis excess over the faces. With half extents 1, (4,5,0) gives (3,4,-1) and distance
      // 5; (0.5,0,0) gives (-0.5,-1,-1) and distance -0.5.
      const Vector3 q = glm::abs(p) - halfExtents_;
      const float outside = glm::length(glm::max(q, Vector3(0)));
      const float inside = std::min(std::max({q.x, q.y, q.z}), 0.0f);
      return outside + inside;
    }
    case ShapeKind::Sphere:
      return glm::length(p) - radius_;
    case ShapeKind::Capsule: {
      const Vector3 axis = AxisVector();
      const Vector3 onSegment = axis * Math::Clamp(glm::dot(p, axis), -halfSegment_, halfSegment_);
      return glm::length(p - onSegment) - radius_;
    }
  }
  return 0;
}

std::optional<ShapeGeometry::RayHit> ShapeGeometry::Raycast(Vector3 origin, Vector3 dir, float maxDistance) const {
  switch (kind_) {
    case ShapeKind::Box: return RayBox(origin, dir, maxDistance);
    case ShapeKind::Sphere: return RaySphere(origin, dir, radius_, maxDistance);
    case ShapeKind::Capsule: return RayCapsule(origin, dir, maxDistance);
  }
  return std::nullopt;
}

std::optional<ShapeGeometry::RayHit> ShapeGeometry::RayBox(Vector3 o, Vector3 d, float maxDistance) const {
  // Slabs: the entry is the latest of the three entry planes.
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  int face = -1;
  for (int i = 0; i < 3; ++i) {
    const float h = halfExtents_[i];
    // A ray parallel to this slab never crosses its planes, so it either stays between them or
    // misses; skipping it also avoids dividing by zero.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < -h || o[i] > h) return std::nullopt;
      continue;
    }
    float a = (-h - o[i]) / d[i], b = (h - o[i]) / d[i];
    if (a > b) std::swap(a, b);
    // The strict comparison lets the lower axis keep the face when a ray meets an edge or corner
    // exactly.
    if (a > enter) {
      enter = a;
      face = i;
    }
    leave = std::min(leave, b);
    if (enter > leave) return std::nullopt;
  }
  // A negative entry means the ray starts inside or the box lies behind it.
  if (face < 0 || enter < 0 || enter > maxDistance) return std::nullopt;
  Vector3 n(0);
  n[face] = d[face] > 0 ? -1.0f : 1.0f;
  return RayHit{enter, n};
}

std::optional<ShapeGeometry::RayHit> ShapeGeometry::RayCapsule(Vector3 o, Vector3 d, float maxDistance) const {
  // Tested against the whole capsule first, since an origin inside the cylinder can be outside
  // both cap spheres and would otherwise hit a buried cap surface.
  if (SignedDistance(o) < 0) return std::nullopt;
  const Vector3 axis = AxisVector();
  std::optional<RayHit> best;
  auto keep = [&best](std::optional<RayHit> h) {
    if (h && (!best || h->distance < best->distance)) best = h;
  };
  // The side: an infinite cylinder cut to the inner segment.
  const Vector3 op = o - axis * glm::dot(o, axis);
  const Vector3 dp = d - axis * glm::dot(d, axis);
  const float a = glm::dot(dp, dp);
  // A ray along the axis can only enter through a cap.
  if (a > 1e-12f) {
    const float b = glm::dot(op, dp), c = glm::dot(op, op) - radius_ * radius_;
    const float disc = b * b - a * c;
    if (disc >= 0) {
      // The projected direction is shorter than unit length on a slanted ray, so a must stay in
      // the formula.
      const float t = (-b - std::sqrt(disc)) / a;
      const Vector3 p = o + d * t;
      const float along = glm::dot(p, axis);
      if (t >= 0 && t <= maxDistance && std::fabs(along) <= halfSegment_) {
        keep(RayHit{t, (p - axis * along) / radius_});
      }
    }
  }
  // The two caps.
  for (float side : {-1.0f, 1.0f}) {
    // Whole spheres are tested; their buried halves do no harm, because a ray from outside meets
    // the capsule's outer surface no later and the nearest hit is kept.
    const Vector3 cap = axis * (side * halfSegment_);
    keep(RaySphere(o - cap, d, radius_, maxDistance));
  }
  return best;
}

}  // namespace aq
