#pragma once
// Math on GLM with the engine's conventions: Y up, +Z forward, +X right
// (left-handed), angles in degrees at the API, Euler order Z then X then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace aq {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 right{1, 0, 0};
}  // namespace Vec3

namespace Math {
inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;

/// Identity rotation.
inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }
/// Rotation from Euler angles in degrees, applied Z, then X, then Y.
Quaternion Euler(const Vector3& degrees);
/// Euler angles in degrees (0..360) of a rotation, inverse of Euler.
Vector3 EulerAngles(const Quaternion& q);
/// Rotation of angle degrees about axis (normalised here; a zero axis gives identity).
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Rotation that looks along forward with the given up; a zero forward gives identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
/// Normalised linear interpolation of rotations, t clamped to 0..1.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
/// Rotation from a towards b by at most maxDegrees.
Quaternion RotateTowards(const Quaternion& a, const Quaternion& b, float maxDegrees);
/// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);

float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
/// Distance between points.
float Distance(const Vector3& a, const Vector3& b);
/// Unit vector, or zero for a zero-length input (never NaN).
Vector3 Normalized(const Vector3& v);
/// Length of v.
float Magnitude(const Vector3& v);
/// Angle in degrees between two directions (0 when either is zero).
float Angle(const Vector3& a, const Vector3& b);
/// Rounds to the nearest integer, halves to even.
int RoundToInt(float v);
/// a / b, or fallback when b is zero or not finite.
float SafeDivide(float a, float b, float fallback = 0.0f);
/// Saturating 32-bit addition for stored counters.
int SaturatingAdd(int a, int b);
}  // namespace Math

}  // namespace aq
