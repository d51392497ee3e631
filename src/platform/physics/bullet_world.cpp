#include "platform/physics/bullet_world.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace aq {

void BulletWorld::updateAabbs() {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isActive()) updateSingleAabb(body);
  }
}

void BulletWorld::saveKinematicState(btScalar timeStep) {
  // A body switched between kinematic and simulated is taken out and put back, so the
  // simulated list always holds every kinematic body that is driven by its transform.
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) body->saveKinematicState(timeStep);
  }
}

void BulletWorld::MarkUnsimulated(btCollisionObject& object) {
  object.setIslandTag(-1);
  object.setCompanionId(-2);
  object.setHitFraction(1);
}

void BulletWorld::calculateSimulationIslands() {
  // Bullet's own pass walks every collision object twice a step, though only simulated
  // bodies get islands; the others keep the tags MarkUnsimulated gave them. Simulated
  // bodies are numbered in the order of the world's object list, as Bullet numbers them,
  // so the islands and the order they are solved in stay the same.
  simulated_.clear();
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject()) {
      MarkUnsimulated(*body);
    } else {
      simulated_.push_back(body);
    }
  }
  std::sort(simulated_.begin(), simulated_.end(),
            [](const btRigidBody* a, const btRigidBody* b) { return a->getWorldArrayIndex() < b->getWorldArrayIndex(); });
  const int count = static_cast<int>(simulated_.size());
  for (int i = 0; i < count; ++i) {
    btRigidBody* body = simulated_[static_cast<std::size_t>(i)];
    body->setIslandTag(i);
    body->setCompanionId(-1);
    body->setHitFraction(1);
  }
  btSimulationIslandManager& islands = *getSimulationIslandManager();
  btUnionFind& unions = islands.getUnionFind();
  islands.initUnionFind(count);
  islands.findUnions(getDispatcher(), this);
  auto unite = [&](const btCollisionObject* a, const btCollisionObject* b) {
    if (a && b && !a->isStaticOrKinematicObject() && !b->isStaticOrKinematicObject())
      unions.unite(a->getIslandTag(), b->getIslandTag());
  };
  for (int i = 0; i < m_predictiveManifolds.size(); ++i)
    unite(m_predictiveManifolds[i]->getBody0(), m_predictiveManifolds[i]->getBody1());
  for (int i = 0; i < m_constraints.size(); ++i) {
    btTypedConstraint* constraint = m_constraints[i];
    if (constraint->isEnabled()) unite(&constraint->getRigidBodyA(), &constraint->getRigidBodyB());
  }
  for (int i = 0; i < count; ++i) {
    btRigidBody* body = simulated_[static_cast<std::size_t>(i)];
    body->setIslandTag(unions.find(i));
    unions.getElement(i).m_sz = body->getWorldArrayIndex();
    body->setCompanionId(-1);
  }
}

}  // namespace aq
