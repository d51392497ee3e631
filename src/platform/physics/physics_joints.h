#pragma once
// The Bullet constraints behind a PhysicsWorld's joints. A constraint is in the Bullet
// world exactly while both of its bodies are, so the solver never meets a body that left
// the world, and it goes before either of its bodies is destroyed.
#include <memory>
#include <vector>

#include "platform/physics/joint_desc.h"

class btDynamicsWorld;
class btRigidBody;
class btTypedConstraint;

namespace aq {

class PhysicsJoints {
 public:
  /// One end of a joint: the body, its Bullet body and where the Bullet body's origin (the
  /// shape centre) lies in the body's own space, world units.
  struct End {
    BodyId id = 0;
    btRigidBody* body = nullptr;
    Vector3 origin{0};
  };

  explicit PhysicsJoints(btDynamicsWorld& world);
  ~PhysicsJoints();
  PhysicsJoints(const PhysicsJoints&) = delete;
  PhysicsJoints& operator=(const PhysicsJoints&) = delete;

  /// Makes the constraint of desc between two different bodies; 0 when an end is missing.
  [[nodiscard]] JointId Add(const JointDesc& desc, End a, End b);
  /// Takes a joint out for good; unknown ids are ignored.
  void Remove(JointId id);
  [[nodiscard]] bool Contains(JointId id) const;
  [[nodiscard]] std::size_t Count() const { return links_.size(); }

  /// The body has just entered the Bullet world: its joints whose other body is there join it.
  void BodyEntered(BodyId id);
  /// The body is about to leave the Bullet world: its joints leave first (and wait).
  void BodyLeaving(BodyId id);
  /// The body is about to be destroyed: its joints go for good.
  void BodyDestroyed(BodyId id);
  /// Removes every joint (before the bodies go).
  void Clear();

 private:
  struct Link {
    JointId id = 0;
    BodyId a = 0, b = 0;
    std::unique_ptr<btTypedConstraint> constraint;
    bool inWorld = false;
    bool enableCollision = false;
  };
  [[nodiscard]] std::vector<Link>::const_iterator Find(JointId id) const;
  void Enter(Link& link);
  void Leave(Link& link);

  btDynamicsWorld& world_;
  std::vector<Link> links_;  // in id order
  JointId nextId_ = 1;
};

}  // namespace aq
