#pragma once
// Small builders shared by the physics tests: a world with a floor and helpers
// that add boxes, balls and characters in one line.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics_world.h"

namespace aq::physics_test {

inline constexpr float kStep = 0.02f;

inline BodyDesc BoxDesc(std::uint64_t key, Vector3 position, Vector3 size, bool dynamic = false) {
  BodyDesc d;
  d.userKey = key;
  d.shape.kind = ShapeKind::Box;
  d.shape.size = size;
  d.position = position;
  d.dynamic = dynamic;
  return d;
}

inline BodyDesc BallDesc(std::uint64_t key, Vector3 position, float radius = 0.5f, bool dynamic = true) {
  BodyDesc d;
  d.userKey = key;
  d.shape.kind = ShapeKind::Sphere;
  d.shape.radius = radius;
  d.position = position;
  d.dynamic = dynamic;
  return d;
}

inline bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class PhysicsScene : public ::testing::Test {
 protected:
  /// Static floor whose top face is y = 0.
  BodyId AddFloor(std::uint64_t key = 1) {
    return world.Add(BoxDesc(key, {0, -0.5f, 0}, {200, 1, 200}));
  }

  /// Adds a body whose id the test may not need.
  BodyId Add(const BodyDesc& desc) { return world.Add(desc); }

  void StepFor(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) world.Step(kStep);
  }

  Vector3 Position(BodyId id) const {
    Vector3 p;
    Quaternion q;
    world.GetTransform(id, p, q);
    return p;
  }

  Quaternion Rotation(BodyId id) const {
    Vector3 p;
    Quaternion q;
    world.GetTransform(id, p, q);
    return q;
  }

  PhysicsWorld world;
};

}  // namespace aq::physics_test
