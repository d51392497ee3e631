/*
 * Rotation, interpolation and scalar helpers over GLM, with thresholds that catch degenerate input
 * before a division. Euler composes three AngleAxis turns, and EulerAngles undoes them through the
 * rotation matrix. RotateTowards measures with Angle and moves with Slerp. The interpolations pass
 * t through Clamp01, so they do not extrapolate.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace aq::Math {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  float len = glm::length(axis);
  // Written as !(len > ...) so that a NaN length also ends here.
  if (!(len > 1e-8f) || !std::isfinite(degrees)) return Identity();
  return glm::angleAxis(degrees * Deg2Rad, axis / len);
}

Quaternion Euler(const Vector3& d) {
  // Applied to a vector: Z first, then X, then Y.
  return AngleAxis(d.y, Vec3::up) * AngleAxis(d.x, Vec3::right) * AngleAxis(d.z, Vec3::forward);
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  // fmod keeps the sign: -30 stays -30 and becomes 330 here.
  if (r < 0) r += 360.0f;
  if (r >= 359.9999f) r = 0;
  return r;
}

Vector3 EulerAngles(const Quaternion& qIn) {
  Quaternion q = glm::normalize(qIn);
  // Rotation matrix R = Ry * Rx * Rz; recover x from the element (1,2).
  glm::mat3 m = glm::mat3_cast(q);  // column-major: m[col][row]
  float sx = -m[2][1];
  // Rounding can push the element just past 1, where asin gives NaN.
  sx = Clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Near x = 90 or -90 both atan2 pairs shrink towards 0 with cos x. Y and Z then turn about the
  // same axis, so z is set to 0 and y carries the whole turn.
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
  float fl = glm::length(forwardIn);
  if (!(fl > 1e-8f)) return Identity();
  Vector3 f = forwardIn / fl;
  // The operand order sets the sign: up (0,1,0) and forward (0,0,1) give right (1,0,0).
  Vector3 r = glm::cross(upIn, f);
  if (!(glm::length(r) > 1e-6f)) {
    // forward parallel to up: pick any perpendicular right
    r = glm::cross(std::fabs(f.y) < 0.99f ? Vec3::up : Vec3::forward, f);
  }
  r = glm::normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation; flipping b takes the shorter way.
  Quaternion bb = glm::dot(a, b) < 0 ? -b : b;
  Quaternion r = a * (1 - t) + bb * t;
  float len = glm::length(r);
  return len > 1e-8f ? r / len : a;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

float Angle(const Quaternion& a, const Quaternion& b) {
  // The absolute value makes q and -q count as equal, which keeps the result within 0..180.
  float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  d = std::min(d, 1.0f);
  return 2.0f * std::acos(d) * Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& a, const Quaternion& b, float maxDegrees) {
  float angle = Angle(a, b);
  if (angle < 1e-4f) return b;
  // With 120 degrees to go and 30 allowed, t is 0.25.
  return Slerp(a, b, std::min(1.0f, maxDegrees / angle));
}

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
float MoveTowards(float c, float t, float d) {
  if (std::fabs(t - c) <= d) return t;
  return c + (t > c ? d : -d);
}
Vector3 MoveTowards(const Vector3& c, const Vector3& t, float d) {
  Vector3 delta = t - c;
  float len = glm::length(delta);
  // Returning the target prevents overshoot and a division by zero when the points coincide.
  if (len <= d || len < 1e-8f) return t;
  return c + delta / len * d;
}
float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
float Magnitude(const Vector3& v) { return glm::length(v); }
Vector3 Normalized(const Vector3& v) {
  float len = glm::length(v);
  return len > 1e-8f && std::isfinite(len) ? v / len : Vector3(0);
}
float Angle(const Vector3& a, const Vector3& b) {
  Vector3 na = Normalized(a), nb = Normalized(b);
  if (glm::length(na) == 0 || glm::length(nb) == 0) return 0;
  return std::acos(Clamp(glm::dot(na, nb), -1.0f, 1.0f)) * Rad2Deg;
}
int RoundToInt(float v) {
  if (!std::isfinite(v)) return 0;
  double r = std::nearbyint(static_cast<double>(v));  // default mode rounds half to even
  // Clamped as a double, which holds both int limits exactly; casting a value outside them would
  // be undefined.
  r = std::clamp(r, static_cast<double>(std::numeric_limits<int>::min()),
                 static_cast<double>(std::numeric_limits<int>::max()));
  return static_cast<int>(r);
}
float SafeDivide(float a, float b, float fallback) {
  if (b == 0.0f || !std::isfinite(b)) return fallback;
  float r = a / b;
  // Catches a quotient that overflows, as 1e30 / 1e-30 does.
  return std::isfinite(r) ? r : fallback;
}
int SaturatingAdd(int a, int b) {
  // Added in 64 bits because int overflow is undefined: INT_MAX + 1 stays INT_MAX.
  long long r = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(r, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace aq::Math
