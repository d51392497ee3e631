#pragma once
// Bullet's dynamics world with the per-step passes over every collision object narrowed to
// the bodies that need them. Static colliders, characters and swept kinematic bodies are
// placed from outside, which refreshes their bounds there and then, and they carry no
// velocity: only rigid bodies in the world's simulated list (dynamic ones and kinematic
// ones moved by their transform) take part in the bounds update and the kinematic
// velocity pass, and the island pass walks only simulated bodies. Used by PhysicsWorld only.
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace aq {

class BulletWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void updateAabbs() override;
  /// Gives a body that is not simulated (static, kinematic, character) the island tags that
  /// Bullet's island pass would give it at every step; call it whenever one joins the world.
  static void MarkUnsimulated(btCollisionObject& object);

 protected:
  void saveKinematicState(btScalar timeStep) override;
  void calculateSimulationIslands() override;

 private:
  std::vector<btRigidBody*> simulated_;  // reused by every island pass
};

}  // namespace aq
