#include "platform/physics/physics_world.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/bullet_world.h"
#include "platform/physics/character_motion.h"
#include "platform/physics/physics_joints.h"
#include "platform/physics/shape_geometry.h"
#include "platform/physics/shape_sweep.h"
#include "platform/physics/split_broadphase.h"

namespace aq {
namespace {

// Broadphase groups. Static colliders never pair with each other. Characters and solid
// kinematic bodies (sweepers) move by their own sweeps, which meet static colliders and
// report those contacts, so the step forms no pairs between them and static solids; static
// triggers still pair with them, and simulated bodies pair with everything.
constexpr int kGroupMoving = 1;
constexpr int kGroupStatic = 2;
constexpr int kGroupSweeper = 4;
constexpr int kGroupStaticTrigger = 8;
constexpr int kGroupAll = kGroupMoving | kGroupStatic | kGroupSweeper | kGroupStaticTrigger;
// A new pair counts as touching once its deepest point is this close; it then stays touching
// for as long as its manifold keeps points, so resting contacts do not flicker.
constexpr float kTouchDistance = 0.005f;
constexpr float kMinMass = 1e-4f;
// Longest ray accepted, so an "infinite" distance stays well inside float precision.
constexpr float kMaxRayDistance = 1e6f;

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
Vector3 FiniteOr(Vector3 v, Vector3 fallback) { return Finite(v) ? v : fallback; }
float FiniteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

Quaternion SafeRotation(Quaternion q) {
  const float len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
  if (!(len > 1e-6f) || !std::isfinite(len)) return Math::Identity();
  return Quaternion(q.w / len, q.x / len, q.y / len, q.z / len);
}

int SafeLayer(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }
bool InMask(int layer, std::uint32_t mask) { return ((mask >> layer) & 1u) != 0; }

// One side of a touching pair: the body id and the index of the shape of a compound body.
using PairSide = std::uint64_t;
PairSide Side(BodyId id, int part) { return (static_cast<std::uint64_t>(id) << 16) | static_cast<std::uint16_t>(part); }
BodyId SideBody(PairSide s) { return static_cast<BodyId>(s >> 16); }
using PairKey = std::pair<PairSide, PairSide>;
PairKey PackPair(PairSide a, PairSide b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

btScalar AverageCombine(const btCollisionObject* a, const btCollisionObject* b, bool restitution) {
  return restitution ? (a->getRestitution() + b->getRestitution()) * 0.5f
                     : (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar CombineFriction(const btCollisionObject* a, const btCollisionObject* b) {
  return AverageCombine(a, b, false);
}
btScalar CombineRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  return AverageCombine(a, b, true);
}

std::unique_ptr<btConvexShape> MakeShape(const ShapeGeometry& g) {
  switch (g.Kind()) {
    case ShapeKind::Box: {
      const Vector3 h = g.HalfExtents();
      auto box = std::make_unique<btBoxShape>(ToBt(h));
      // The default margin would eat thin boxes from the inside.
      box->setMargin(std::min(0.04f, 0.2f * std::min({h.x, h.y, h.z})));
      return box;
    }
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(g.Radius());
    case ShapeKind::Capsule: {
      const float r = g.Radius(), cylinder = 2.0f * g.HalfSegment();
      switch (g.Axis()) {
        case CapsuleAxis::X: return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case CapsuleAxis::Z: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        case CapsuleAxis::Y: break;
      }
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
  }
  return std::make_unique<btSphereShape>(g.Radius());
}

enum class Motion { Static, Dynamic, Kinematic, Character };

// One shape of a compound body, in the body's frame.
struct Part {
  std::uint64_t key = 0;
  ShapeGeometry geom;
  std::unique_ptr<btConvexShape> shape;
  btTransform local;  // body frame -> the part's shape frame
};

struct Body {
  BodyId id = 0;
  std::uint64_t key = 0;
  Motion motion = Motion::Static;
  bool hasRigidbody = false;  // created dynamic: may switch between Dynamic and Kinematic
  ShapeDesc shapeDesc;
  Vector3 scale{1};
  ShapeGeometry geom;
  std::unique_ptr<btConvexShape> shape;
  // Compound bodies: every shape (the body's own first, when it has one) as one Bullet shape.
  bool hasShape = true;
  std::vector<BodyPart> partDescs;
  std::vector<Part> parts;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rb;
  bool trigger = false;
  int layer = 0;
  bool enabled = true;
  bool inWorld = false;
  float mass = 1;
  bool useGravity = true;
  Constraints constraints;
  float drag = 0, angularDrag = 0;
  std::vector<BodyId> ignored;
  // Characters keep an upright capsule, so their rotation lives here instead of in the body.
  Quaternion rotation{1, 0, 0, 0};
  float charRadius = 0.5f, charHeight = 2.0f;
  Vector3 charCenter{0};
  CharacterMotion::Settings motionSettings;
  bool grounded = false;
  // Until a move ends clear (and after the body is placed from outside), a move first
  // checks for overlaps to push out of.
  bool checkPenetration = true;
  bool sweeping = false;  // a kinematic body last moved by MoveAndCollide
  ShapeSweep::NearbyStatics nearby;  // static colliders around a mover, from move to move
};

Body* BodyOf(const btCollisionObject* o) { return o ? static_cast<Body*>(o->getUserPointer()) : nullptr; }

btCollisionShape* CollisionShape(const Body& b) {
  return b.compound ? static_cast<btCollisionShape*>(b.compound.get()) : b.shape.get();
}

// The shape centre's offset from the body position; a compound's parts carry their own.
Vector3 BodyOffset(const Body& b) { return b.compound ? Vector3(0) : b.geom.Offset(); }

// Calls fn(key, geometry, body frame -> shape frame) for every shape of the body.
template <class F>
void ForEachShape(const Body& b, F&& fn) {
  if (!b.compound) {
    fn(b.key, b.geom, btTransform::getIdentity());
    return;
  }
  for (const Part& p : b.parts) fn(p.key, p.geom, p.local);
}

// Builds the compound shape from the body's own shape (when it has one) and its parts.
void BuildCompound(Body& b) {
  b.parts.clear();
  b.compound = std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/false, static_cast<int>(b.partDescs.size() + 1));
  auto add = [&](std::uint64_t key, ShapeGeometry geom, Vector3 position, Quaternion rotation) {
    Part p;
    p.key = key;
    p.geom = geom;
    p.shape = MakeShape(p.geom);
    p.local.setIdentity();
    p.local.setRotation(ToBt(rotation));
    p.local.setOrigin(ToBt(position + rotation * geom.Offset()));
    b.compound->addChildShape(p.local, p.shape.get());
    b.parts.push_back(std::move(p));
  };
  if (b.hasShape) add(b.key, b.geom, Vector3(0), Math::Identity());
  for (const BodyPart& d : b.partDescs)
    add(d.userKey, ShapeGeometry::FromDesc(d.shape, FiniteOr(d.scale, Vector3(1))), FiniteOr(d.position, Vector3(0)),
        SafeRotation(d.rotation));
}

// Closest hit of a ray, filtered by layer and trigger flag. Every shape is a box, sphere or
// capsule, so each candidate gets an exact analytic test.
struct RayQuery {
  RayQuery(Vector3 from, Vector3 dir, float distance, std::uint32_t mask, bool triggers)
      : from(from), dir(dir), best(distance), mask(mask), triggers(triggers) {
    for (int i = 0; i < 3; ++i) inverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1.0f / dir[i];
  }

  // Distance along the ray to where it enters the box, or infinity when it misses within best.
  float Enter(const float* lo, const float* hi) const {
    float enter = 0, leave = best;
    for (int i = 0; i < 3; ++i) {
      float a = (lo[i] - from[i]) * inverse[i], b = (hi[i] - from[i]) * inverse[i];
      if (a > b) std::swap(a, b);
      enter = std::max(enter, a);
      leave = std::min(leave, b);
    }
    return enter <= leave ? enter : std::numeric_limits<float>::infinity();
  }

  void Test(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Body* b = BodyOf(object);
    if (b == nullptr || !InMask(b->layer, mask) || (b->trigger && !triggers)) return;
    ForEachShape(*b, [&](std::uint64_t key, const ShapeGeometry& geom, const btTransform& local) {
      const btTransform t = object->getWorldTransform() * local;
      const Vector3 localFrom = FromBt(t.invXform(ToBt(from)));
      const Vector3 localDir = FromBt(t.getBasis().transpose() * ToBt(dir));
      const auto h = geom.Raycast(localFrom, localDir, best);
      if (!h) return;
      // Equal distances go to the lower id (then key), so ties do not depend on tree order.
      if (hit == nullptr || h->distance < best || b->id < hit->id || (b->id == hit->id && key < hitKey)) {
        best = h->distance;
        hit = b;
        hitKey = key;
        normal = FromBt(t.getBasis() * ToBt(h->normal));
      }
    });
  }

  Vector3 from, dir;
  btVector3 inverse;
  float best;
  std::uint32_t mask;
  bool triggers;
  const Body* hit = nullptr;
  std::uint64_t hitKey = 0;
  Vector3 normal{0, 1, 0};
};

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  SplitBroadphase broadphase{kGroupStatic};
  btSequentialImpulseConstraintSolver solver;
  BulletWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<Body>> bodies;  // index is the id; slot 0 stays empty
  PhysicsJoints joints{world};                // after the bodies: goes before them
  std::vector<PairKey> touching;              // sorted shape pairs touching after the last step
  std::vector<ContactBegin> begun;
  std::vector<const btCollisionObject*> sweepCandidates;  // reused by every move
  Vector3 gravity{0, -9.81f, 0};
  bool boundsStale = false;

  Impl() {
    bodies.emplace_back();
    gCalculateCombinedFrictionCallback = &CombineFriction;
    gCalculateCombinedRestitutionCallback = &CombineRestitution;
    world.setGravity(ToBt(gravity));
    // Static colliders never move by themselves; their bounds are refreshed when they are moved.
    world.setForceUpdateAllAabbs(false);
  }

  ~Impl() {
    joints.Clear();
    for (auto& b : bodies) {
      if (b && b->inWorld) world.removeRigidBody(b->rb.get());
    }
  }

  Body* Find(BodyId id) const { return id < bodies.size() ? bodies[id].get() : nullptr; }

  BodyId NextId() const {
    return bodies.size() < std::numeric_limits<BodyId>::max() ? static_cast<BodyId>(bodies.size()) : 0;
  }

  static int GroupOf(const Body& b) {
    if (b.motion == Motion::Static) return b.trigger ? kGroupStaticTrigger : kGroupStatic;
    if (Sweeps(b)) return kGroupSweeper;
    return kGroupMoving;
  }
  static int MaskOf(int group) {
    switch (group) {
      case kGroupStatic: return kGroupMoving;
      case kGroupStaticTrigger: return kGroupMoving | kGroupSweeper;
      case kGroupSweeper: return kGroupMoving | kGroupSweeper | kGroupStaticTrigger;
      default: return kGroupAll;
    }
  }
  // A body whose contacts with static solids come from its own sweeps: a character, or a
  // solid kinematic body whose last move was MoveAndCollide (placed by SetTransform, it
  // touches static solids through the step again).
  static bool Sweeps(const Body& b) {
    return b.motion == Motion::Character || (b.motion == Motion::Kinematic && !b.trigger && b.sweeping);
  }

  void Insert(Body& b) {
    if (b.inWorld || !b.enabled) return;
    const int group = GroupOf(b);
    if (Sweeps(b)) {
      // A sweeper is placed, never driven: as a plain collision object it is left out of
      // the step's per-body work (velocities, integration, motion states) and pushes nothing.
      b.rb->setLinearVelocity(btVector3(0, 0, 0));
      b.rb->setAngularVelocity(btVector3(0, 0, 0));
      b.rb->setInterpolationWorldTransform(b.rb->getWorldTransform());
      world.addCollisionObject(b.rb.get(), group, MaskOf(group));
    } else {
      world.addRigidBody(b.rb.get(), group, MaskOf(group));
    }
    if (b.motion != Motion::Dynamic) BulletWorld::MarkUnsimulated(*b.rb);
    b.inWorld = true;
    joints.BodyEntered(b.id);
    ApplyGravity(b);
  }

  // Puts the body back in the world when its group changed (a trigger flag switched).
  void Regroup(Body& b) {
    btBroadphaseProxy* proxy = b.inWorld ? b.rb->getBroadphaseHandle() : nullptr;
    if (proxy == nullptr || proxy->m_collisionFilterGroup == GroupOf(b)) return;
    Extract(b);
    Insert(b);
  }

  // A sweep of a sweeper that met a static solid: a contact of the next step.
  struct SweptContact {
    BodyId mover = 0, other = 0;
    int part = -1;
    Vector3 point{0};
    Vector3 normal{0};  // from the other towards the mover
  };
  void NoteSweep(const Body& mover, const btCollisionObject* hit, int part, Vector3 point, Vector3 normal) {
    const Body* other = BodyOf(hit);
    if (other == nullptr || !Sweeps(mover) || other->motion != Motion::Static || other->trigger) return;
    swept.push_back({mover.id, other->id, part, point, normal});
  }
  std::vector<SweptContact> swept;

  void Extract(Body& b) {
    if (!b.inWorld) return;
    joints.BodyLeaving(b.id);
    world.removeRigidBody(b.rb.get());
    b.inWorld = false;
  }

  void ForgetPairs(BodyId id) {
    std::erase_if(touching, [id](const PairKey& p) { return SideBody(p.first) == id || SideBody(p.second) == id; });
  }

  // Drops cached pairs after a shape or response change so Bullet rebuilds them.
  void RefreshPairs(Body& b) {
    if (!b.inWorld) return;
    if (btBroadphaseProxy* proxy = b.rb->getBroadphaseHandle()) {
      world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
    }
    world.updateSingleAabb(b.rb.get());
  }

  void ApplyGravity(Body& b) {
    btRigidBody& rb = *b.rb;
    if (b.motion == Motion::Dynamic && b.useGravity) {
      rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(ToBt(gravity));
    } else {
      rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(btVector3(0, 0, 0));
    }
  }

  void ApplyConstraints(Body& b) {
    btVector3 lin(1, 1, 1), ang(1, 1, 1);
    for (int i = 0; i < 3; ++i) {
      if (b.constraints.freezePos[i]) lin[i] = 0;
      if (b.constraints.freezeRot[i]) ang[i] = 0;
    }
    b.rb->setLinearFactor(lin);
    b.rb->setAngularFactor(ang);
    ClampFrozen(b);
  }

  void ClampFrozen(Body& b) {
    btVector3 v = b.rb->getLinearVelocity(), w = b.rb->getAngularVelocity();
    for (int i = 0; i < 3; ++i) {
      if (b.constraints.freezePos[i]) v[i] = 0;
      if (b.constraints.freezeRot[i]) w[i] = 0;
    }
    b.rb->setLinearVelocity(v);
    b.rb->setAngularVelocity(w);
  }

  // Mass, flags and activation for the body's current motion kind.
  void ApplyMotion(Body& b) {
    btRigidBody& rb = *b.rb;
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.motion == Motion::Dynamic) {
      btVector3 inertia(0, 0, 0);
      CollisionShape(b)->calculateLocalInertia(b.mass, inertia);
      rb.setMassProps(b.mass, inertia);
      rb.updateInertiaTensor();
      rb.setCollisionFlags(flags);
      // Bodies never sleep: a sleeping body would miss triggers and colliders moved next to it.
      rb.forceActivationState(DISABLE_DEACTIVATION);
      float smallest = std::numeric_limits<float>::max();
      ForEachShape(b, [&](std::uint64_t, const ShapeGeometry& g, const btTransform&) { smallest = std::min(smallest, MinExtent(g)); });
      const float extent = std::max(ShapeGeometry::kMinExtent, smallest);
      rb.setCcdMotionThreshold(extent * 0.5f);
      rb.setCcdSweptSphereRadius(extent * 0.4f);
    } else {
      rb.setMassProps(0, btVector3(0, 0, 0));
      rb.updateInertiaTensor();
      const bool moving = b.motion == Motion::Kinematic || b.motion == Motion::Character;
      flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
      rb.setCollisionFlags(flags);
      // A static collider sleeps, so the step's bounds update passes it by; it never moves by
      // itself, and moving it refreshes its bounds there and then.
      rb.forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
      rb.setCcdMotionThreshold(0);
    }
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
  }

  static float MinExtent(const ShapeGeometry& g) {
    if (g.Kind() == ShapeKind::Box) {
      const Vector3 h = g.HalfExtents();
      return std::min({h.x, h.y, h.z});
    }
    return g.Radius();
  }

  void SetTrigger(Body& b, bool trigger) {
    b.trigger = trigger;
    int flags = b.rb->getCollisionFlags();
    flags = trigger ? (flags | btCollisionObject::CF_NO_CONTACT_RESPONSE)
                    : (flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
    b.rb->setCollisionFlags(flags);
  }

  // Bullet transform of a body: at the shape centre, rotated with the body (characters stay upright).
  btTransform ShapeTransform(const Body& b, Vector3 position, Quaternion rotation) const {
    btTransform t;
    t.setIdentity();
    t.setOrigin(ToBt(position + rotation * BodyOffset(b)));
    if (b.motion != Motion::Character) t.setRotation(ToBt(rotation));
    return t;
  }

  Quaternion RotationOf(const Body& b) const {
    if (b.motion == Motion::Character) return b.rotation;
    return SafeRotation(FromBt(b.rb->getWorldTransform().getRotation()));
  }

  // The body's position, given its rotation (RotationOf).
  Vector3 PositionOf(const Body& b, Quaternion rotation) const {
    return FromBt(b.rb->getWorldTransform().getOrigin()) - rotation * BodyOffset(b);
  }

  ShapeGeometry GeometryFor(const Body& b, Vector3 scale) const {
    if (b.motion == Motion::Character) return ShapeGeometry::Character(b.charRadius, b.charHeight, b.charCenter, scale);
    return ShapeGeometry::FromDesc(b.shapeDesc, scale);
  }

  void Rescale(Body& b, Vector3 scale) {
    b.scale = scale;
    b.geom = GeometryFor(b, scale);
    b.shape = MakeShape(b.geom);
    // Parts keep their own scale; only the body's own shape follows the body's.
    if (b.compound) BuildCompound(b);
    b.rb->setCollisionShape(CollisionShape(b));
    if (b.motion == Motion::Dynamic) {
      btVector3 inertia(0, 0, 0);
      CollisionShape(b)->calculateLocalInertia(b.mass, inertia);
      b.rb->setMassProps(b.mass, inertia);
      b.rb->updateInertiaTensor();
    }
    RefreshPairs(b);
  }

  BodyId Store(std::unique_ptr<Body> body) {
    Body& b = *body;
    bodies.push_back(std::move(body));
    Insert(b);
    return b.id;
  }

  // Closest point of the body's solid to a world point.
  Vector3 ClosestWorldPoint(const Body& b, Vector3 p) const {
    Vector3 best = p;
    float bestDistance = std::numeric_limits<float>::infinity();
    ForEachShape(b, [&](std::uint64_t, const ShapeGeometry& geom, const btTransform& local) {
      const btTransform t = b.rb->getWorldTransform() * local;
      const Vector3 q = FromBt(t(ToBt(geom.ClosestPoint(FromBt(t.invXform(ToBt(p)))))));
      if (const float d = Math::Distance(p, q); d < bestDistance) {
        bestDistance = d;
        best = q;
      }
    });
    return best;
  }

  static int PartIndex(const Body& b, int index) {
    return b.compound && index >= 0 && index < static_cast<int>(b.parts.size()) ? index : 0;
  }
  static std::uint64_t PartKey(const Body& b, int part) {
    return b.compound && !b.parts.empty() ? b.parts[static_cast<std::size_t>(part)].key : b.key;
  }

  struct Candidate {
    PairKey pair;
    ContactBegin event;
  };
  // Scratch lists of CollectContacts, kept so a step allocates nothing once warm.
  std::vector<PairKey> touchingNow;
  std::vector<Candidate> freshContacts;

  void CollectContacts() {
    std::vector<PairKey>& now = touchingNow;
    std::vector<Candidate>& fresh = freshContacts;
    now.clear();
    fresh.clear();
    // A pair touching now; it begins when it was not touching after the last step. The normal
    // points from b1 towards b0.
    auto touch = [&](const Body* b0, int part0, const Body* b1, int part1, Vector3 point, Vector3 normal) {
      const std::uint64_t key0 = PartKey(*b0, part0), key1 = PartKey(*b1, part1);
      const PairKey pair = PackPair(Side(b0->id, part0), Side(b1->id, part1));
      now.push_back(pair);
      if (std::binary_search(touching.begin(), touching.end(), pair)) return;
      // Events order the pair by key.
      const bool swap = key1 < key0 || (key1 == key0 && b1->id < b0->id);
      if (swap) normal = -normal;
      normal = Math::Normalized(normal);
      fresh.push_back({pair, {swap ? key1 : key0, swap ? key0 : key1, point, normal, b0->trigger || b1->trigger}});
    };
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int points = m->getNumContacts();
      if (points == 0) continue;
      const Body* b0 = BodyOf(m->getBody0());
      const Body* b1 = BodyOf(m->getBody1());
      if (b0 == nullptr || b1 == nullptr || b0 == b1) continue;
      int deepest = 0;
      for (int p = 1; p < points; ++p) {
        if (m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = p;
      }
      const btManifoldPoint& cp = m->getContactPoint(deepest);
      // On a compound body the point's index names the part that touches.
      const int part0 = PartIndex(*b0, cp.m_index0), part1 = PartIndex(*b1, cp.m_index1);
      const PairKey pair = PackPair(Side(b0->id, part0), Side(b1->id, part1));
      const bool was = std::binary_search(touching.begin(), touching.end(), pair);
      if (!was && cp.getDistance() > kTouchDistance) continue;
      // The manifold normal points from body1 towards body0.
      touch(b0, part0, b1, part1, (FromBt(cp.getPositionWorldOnA()) + FromBt(cp.getPositionWorldOnB())) * 0.5f,
            FromBt(cp.m_normalWorldOnB));
    }
    // What the sweepers' own sweeps met since the last step (bodies gone since are skipped).
    for (const SweptContact& c : swept) {
      const Body* mover = Find(c.mover);
      const Body* other = Find(c.other);
      if (mover == nullptr || other == nullptr || !mover->inWorld || !other->inWorld) continue;
      touch(mover, 0, other, PartIndex(*other, c.part), c.point, c.normal);
    }
    swept.clear();
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    touching.swap(now);

    std::sort(fresh.begin(), fresh.end(), [](const Candidate& x, const Candidate& y) {
      if (x.event.a != y.event.a) return x.event.a < y.event.a;
      if (x.event.b != y.event.b) return x.event.b < y.event.b;
      return x.pair < y.pair;
    });
    fresh.erase(std::unique(fresh.begin(), fresh.end(),
                            [](const Candidate& x, const Candidate& y) { return x.pair == y.pair; }),
                fresh.end());
    begun.clear();
    begun.reserve(fresh.size());
    for (const Candidate& c : fresh) begun.push_back(c.event);
  }

  void AfterStep(float dt) {
    btAlignedObjectArray<btRigidBody*>& moving = world.getNonStaticRigidBodies();
    for (int i = 0; i < moving.size(); ++i) {
      Body* b = BodyOf(moving[i]);
      if (b == nullptr || b->motion != Motion::Dynamic) continue;
      btRigidBody& rb = *b->rb;
      if (b->drag > 0) rb.setLinearVelocity(rb.getLinearVelocity() * (1.0f / (1.0f + b->drag * dt)));
      if (b->angularDrag > 0) rb.setAngularVelocity(rb.getAngularVelocity() * (1.0f / (1.0f + b->angularDrag * dt)));
      ClampFrozen(*b);
    }
    boundsStale = true;
  }

  // The step takes bounds before the solver moves simulated bodies; queries need the final
  // poses, so the first query after a step refreshes theirs (once, however many queries
  // follow). Everything else is moved from outside, which refreshes its bounds there.
  void RefreshBounds() {
    if (!boundsStale) return;
    btAlignedObjectArray<btRigidBody*>& moving = world.getNonStaticRigidBodies();
    for (int i = 0; i < moving.size(); ++i) {
      const Body* b = BodyOf(moving[i]);
      if (b != nullptr && b->motion == Motion::Dynamic) world.updateSingleAabb(moving[i]);
    }
    boundsStale = false;
  }

  std::optional<Hit> Ray(Vector3 from, Vector3 dir, float distance, std::uint32_t mask, bool triggers) {
    RefreshBounds();
    RayQuery query(from, dir, distance, mask, triggers);
    broadphase.WalkRay(from, dir, [&](const float* lo, const float* hi) { return query.Enter(lo, hi); },
                       [&](const btBroadphaseProxy* p) { query.Test(p); }, query.best);
    if (query.hit == nullptr) return std::nullopt;
    Vector3 normal = Math::Normalized(query.normal);
    if (normal == Vector3(0)) normal = -dir;
    return Hit{query.hitKey, from + dir * query.best, normal, query.best};
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::Add(const BodyDesc& d) {
  const BodyId id = impl_->NextId();
  if (id == 0) return 0;
  auto body = std::make_unique<Body>();
  Body& b = *body;
  b.id = id;
  b.key = d.userKey;
  b.hasRigidbody = d.dynamic;
  b.motion = !d.dynamic ? Motion::Static : (d.kinematic ? Motion::Kinematic : Motion::Dynamic);
  b.shapeDesc = d.shape;
  b.scale = FiniteOr(d.scale, Vector3(1));
  b.geom = ShapeGeometry::FromDesc(d.shape, b.scale);
  b.shape = MakeShape(b.geom);
  b.hasShape = d.hasShape || d.parts.empty();
  b.partDescs = d.parts;
  if (!d.parts.empty()) BuildCompound(b);
  b.layer = SafeLayer(d.layer);
  b.mass = std::max(kMinMass, FiniteOr(d.mass, 1.0f));
  b.useGravity = d.useGravity;
  b.constraints = d.constraints;
  b.drag = std::max(0.0f, FiniteOr(d.drag, 0.0f));
  b.angularDrag = std::max(0.0f, FiniteOr(d.angularDrag, 0.0f));

  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, CollisionShape(b));
  info.m_startWorldTransform = impl_->ShapeTransform(b, FiniteOr(d.position, Vector3(0)), SafeRotation(d.rotation));
  info.m_friction = std::max(0.0f, FiniteOr(d.material.friction, 0.6f));
  info.m_restitution = Math::Clamp(FiniteOr(d.material.bounciness, 0.0f), 0.0f, 1.0f);
  b.rb = std::make_unique<btRigidBody>(info);
  b.rb->setUserPointer(&b);
  impl_->SetTrigger(b, d.isTrigger);
  impl_->ApplyMotion(b);
  impl_->ApplyConstraints(b);
  return impl_->Store(std::move(body));
}

BodyId PhysicsWorld::AddCharacter(const CharacterDesc& d) {
  const BodyId id = impl_->NextId();
  if (id == 0) return 0;
  auto body = std::make_unique<Body>();
  Body& b = *body;
  b.id = id;
  b.key = d.userKey;
  b.motion = Motion::Character;
  b.layer = SafeLayer(d.layer);
  b.useGravity = false;
  b.charRadius = FiniteOr(d.radius, 0.5f);
  b.charHeight = FiniteOr(d.height, 2.0f);
  b.charCenter = FiniteOr(d.center, Vector3(0));
  b.rotation = SafeRotation(d.rotation);
  b.geom = ShapeGeometry::Character(b.charRadius, b.charHeight, b.charCenter, Vector3(1));
  b.shape = MakeShape(b.geom);
  b.motionSettings = {d.stepOffset, d.slopeLimit, d.skinWidth};

  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.shape.get());
  info.m_startWorldTransform = impl_->ShapeTransform(b, FiniteOr(d.position, Vector3(0)), b.rotation);
  info.m_friction = 0;
  b.rb = std::make_unique<btRigidBody>(info);
  b.rb->setUserPointer(&b);
  impl_->ApplyMotion(b);
  return impl_->Store(std::move(body));
}

void PhysicsWorld::Remove(BodyId id) {
  Body* b = impl_->Find(id);
  if (b == nullptr) return;
  for (BodyId other : b->ignored) {
    if (Body* o = impl_->Find(other)) {
      o->rb->setIgnoreCollisionCheck(b->rb.get(), false);
      std::erase(o->ignored, id);
    }
  }
  impl_->joints.BodyDestroyed(id);
  impl_->Extract(*b);
  impl_->ForgetPairs(id);
  impl_->bodies[id].reset();
}

JointId PhysicsWorld::AddJoint(const JointDesc& desc) {
  const Body* a = impl_->Find(desc.body);
  const Body* b = impl_->Find(desc.connectedBody);
  if (a == nullptr || b == nullptr || a->motion == Motion::Character || b->motion == Motion::Character) return 0;
  return impl_->joints.Add(desc, {a->id, a->rb.get(), BodyOffset(*a)}, {b->id, b->rb.get(), BodyOffset(*b)});
}

void PhysicsWorld::RemoveJoint(JointId id) { impl_->joints.Remove(id); }

bool PhysicsWorld::ContainsJoint(JointId id) const { return impl_->joints.Contains(id); }

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
  Body* b = impl_->Find(id);
  if (b == nullptr || b->enabled == enabled) return;
  b->enabled = enabled;
  if (enabled) {
    b->checkPenetration = true;
    impl_->Insert(*b);
  } else {
    impl_->Extract(*b);
    impl_->ForgetPairs(id);
  }
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
  const Body* b = impl_->Find(id);
  return b != nullptr && b->enabled;
}

bool PhysicsWorld::Contains(BodyId id) const { return impl_->Find(id) != nullptr; }

void PhysicsWorld::SetTransform(BodyId id, Vector3 position, Quaternion rotation, Vector3 scale, bool teleport) {
  Body* b = impl_->Find(id);
  if (b == nullptr || !Finite(position)) return;
  rotation = SafeRotation(rotation);
  scale = FiniteOr(scale, b->scale);
  if (scale != b->scale) impl_->Rescale(*b, scale);
  if (b->motion == Motion::Character) b->rotation = rotation;
  const btTransform t = impl_->ShapeTransform(*b, position, rotation);
  b->checkPenetration = true;
  if (b->sweeping) {
    b->sweeping = false;
    impl_->Regroup(*b);
  }
  b->rb->setWorldTransform(t);
  // A kinematic body keeps its previous pose as the step's start, so the step gives it the
  // velocity that carries it here and it pushes what lies in the way.
  if (b->motion != Motion::Kinematic || teleport) b->rb->setInterpolationWorldTransform(t);
  if (b->inWorld) impl_->world.updateSingleAabb(b->rb.get());
}

void PhysicsWorld::SetPartPose(BodyId id, std::uint64_t partKey, Vector3 position, Quaternion rotation) {
  Body* b = impl_->Find(id);
  if (b == nullptr || !b->compound || !Finite(position)) return;
  rotation = SafeRotation(rotation);
  for (std::size_t i = 0; i < b->parts.size(); ++i) {
    Part& p = b->parts[i];
    if (p.key != partKey) continue;
    p.local.setRotation(ToBt(rotation));
    p.local.setOrigin(ToBt(position + rotation * p.geom.Offset()));
    b->compound->updateChildTransform(static_cast<int>(i), p.local);
    if (b->inWorld) impl_->world.updateSingleAabb(b->rb.get());
    return;
  }
}

void PhysicsWorld::SetTransform(BodyId id, Vector3 position, Quaternion rotation) {
  if (const Body* b = impl_->Find(id)) SetTransform(id, position, rotation, b->scale);
}

void PhysicsWorld::GetTransform(BodyId id, Vector3& position, Quaternion& rotation) const {
  const Body* b = impl_->Find(id);
  if (b == nullptr) {
    position = Vector3(0);
    rotation = Math::Identity();
    return;
  }
  rotation = impl_->RotationOf(*b);
  position = impl_->PositionOf(*b, rotation);
}

Vector3 PhysicsWorld::Velocity(BodyId id) const {
  const Body* b = impl_->Find(id);
  if (b == nullptr || b->motion == Motion::Static || b->motion == Motion::Character) return Vector3(0);
  return FromBt(b->rb->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(BodyId id, Vector3 velocity) {
  Body* b = impl_->Find(id);
  if (b == nullptr || b->motion != Motion::Dynamic || !Finite(velocity)) return;
  b->rb->setLinearVelocity(ToBt(velocity));
  impl_->ClampFrozen(*b);
}

Vector3 PhysicsWorld::AngularVelocity(BodyId id) const {
  const Body* b = impl_->Find(id);
  if (b == nullptr || b->motion == Motion::Static || b->motion == Motion::Character) return Vector3(0);
  return FromBt(b->rb->getAngularVelocity());
}

void PhysicsWorld::SetAngularVelocity(BodyId id, Vector3 velocity) {
  Body* b = impl_->Find(id);
  if (b == nullptr || b->motion != Motion::Dynamic || !Finite(velocity)) return;
  b->rb->setAngularVelocity(ToBt(velocity));
  impl_->ClampFrozen(*b);
}

void PhysicsWorld::AddForce(BodyId id, Vector3 force, ForceMode mode) {
  Body* b = impl_->Find(id);
  if (b == nullptr || b->motion != Motion::Dynamic || !Finite(force)) return;
  btRigidBody& rb = *b->rb;
  switch (mode) {
    case ForceMode::Force: rb.applyCentralForce(ToBt(force)); break;
    case ForceMode::Acceleration: rb.applyCentralForce(ToBt(force * b->mass)); break;
    case ForceMode::Impulse: rb.applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange: rb.applyCentralImpulse(ToBt(force * b->mass)); break;
  }
}

void PhysicsWorld::AddExplosionForce(BodyId id, float force, Vector3 centre, float radius, float upwardsModifier,
                                     ForceMode mode) {
  Body* b = impl_->Find(id);
  if (b == nullptr || b->motion != Motion::Dynamic || !std::isfinite(force) || !Finite(centre)) return;
  radius = FiniteOr(radius, 0.0f);
  upwardsModifier = FiniteOr(upwardsModifier, 0.0f);
  const Vector3 closest = impl_->ClosestWorldPoint(*b, centre);
  float falloff = 1.0f;
  if (radius > 0) {
    const float distance = Math::Distance(closest, centre);
    if (distance >= radius) return;
    falloff = 1.0f - distance / radius;
  }
  const Vector3 com = FromBt(b->rb->getCenterOfMassPosition());
  // Lowering the apparent centre tilts the push upwards.
  Vector3 dir = Math::Normalized(com - (centre - Vector3(0, upwardsModifier, 0)));
  if (dir == Vector3(0)) dir = Vec3::up;
  const Vector3 push = dir * (force * falloff);
  const btVector3 at = ToBt(closest - com);
  btRigidBody& rb = *b->rb;
  switch (mode) {
    case ForceMode::Force: rb.applyForce(ToBt(push), at); break;
    case ForceMode::Acceleration: rb.applyForce(ToBt(push * b->mass), at); break;
    case ForceMode::Impulse: rb.applyImpulse(ToBt(push), at); break;
    case ForceMode::VelocityChange: rb.applyImpulse(ToBt(push * b->mass), at); break;
  }
  impl_->ClampFrozen(*b);
}

bool PhysicsWorld::Simulated(BodyId id) const {
  const Body* b = impl_->Find(id);
  return b != nullptr && b->motion == Motion::Dynamic;
}

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
  Body* b = impl_->Find(id);
  if (b == nullptr || !b->hasRigidbody) return;
  const Motion want = kinematic ? Motion::Kinematic : Motion::Dynamic;
  if (b->motion == want) return;
  // Re-inserting moves the body between Bullet's static and simulated lists; its touching
  // pairs are kept, so contacts that persist across the switch do not begin again.
  const bool wasIn = b->inWorld;
  impl_->Extract(*b);
  b->motion = want;
  b->sweeping = false;
  impl_->ApplyMotion(*b);
  impl_->ApplyConstraints(*b);
  b->rb->setInterpolationWorldTransform(b->rb->getWorldTransform());
  if (wasIn) impl_->Insert(*b);
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
  Body* b = impl_->Find(id);
  if (b == nullptr || b->motion == Motion::Character) return;
  b->useGravity = useGravity;
  impl_->ApplyGravity(*b);
}

void PhysicsWorld::SetConstraints(BodyId id, Constraints constraints) {
  Body* b = impl_->Find(id);
  if (b == nullptr || b->motion == Motion::Character) return;
  b->constraints = constraints;
  impl_->ApplyConstraints(*b);
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
  Body* b = impl_->Find(id);
  if (b == nullptr || !b->hasRigidbody || !std::isfinite(mass)) return;
  b->mass = std::max(kMinMass, mass);
  if (b->motion == Motion::Dynamic) {
    btVector3 inertia(0, 0, 0);
    CollisionShape(*b)->calculateLocalInertia(b->mass, inertia);
    b->rb->setMassProps(b->mass, inertia);
    b->rb->updateInertiaTensor();
  }
}

void PhysicsWorld::SetDrag(BodyId id, float drag, float angularDrag) {
  Body* b = impl_->Find(id);
  if (b == nullptr) return;
  b->drag = std::max(0.0f, FiniteOr(drag, 0.0f));
  b->angularDrag = std::max(0.0f, FiniteOr(angularDrag, 0.0f));
}

void PhysicsWorld::SetMaterial(BodyId id, PhysicsMaterial material) {
  Body* b = impl_->Find(id);
  if (b == nullptr) return;
  b->rb->setFriction(std::max(0.0f, FiniteOr(material.friction, 0.6f)));
  b->rb->setRestitution(Math::Clamp(FiniteOr(material.bounciness, 0.0f), 0.0f, 1.0f));
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
  if (Body* b = impl_->Find(id)) b->layer = SafeLayer(layer);
}

void PhysicsWorld::SetTrigger(BodyId id, bool isTrigger) {
  Body* b = impl_->Find(id);
  if (b == nullptr || b->motion == Motion::Character || b->trigger == isTrigger) return;
  impl_->SetTrigger(*b, isTrigger);
  impl_->RefreshPairs(*b);
  impl_->Regroup(*b);
}

void PhysicsWorld::IgnoreCollision(BodyId a, BodyId b, bool ignore) {
  Body* x = impl_->Find(a);
  Body* y = impl_->Find(b);
  if (x == nullptr || y == nullptr || x == y) return;
  const bool already = std::find(x->ignored.begin(), x->ignored.end(), b) != x->ignored.end();
  if (already == ignore) return;
  x->rb->setIgnoreCollisionCheck(y->rb.get(), ignore);
  y->rb->setIgnoreCollisionCheck(x->rb.get(), ignore);
  if (ignore) {
    x->ignored.push_back(b);
    y->ignored.push_back(a);
    std::erase(impl_->touching, PackPair(a, b));
  } else {
    std::erase(x->ignored, b);
    std::erase(y->ignored, a);
  }
  impl_->RefreshPairs(*x);
}

void PhysicsWorld::Step(float dt) {
  if (!(dt > 0) || !std::isfinite(dt)) {
    impl_->begun.clear();
    return;
  }
  impl_->world.stepSimulation(dt, 0);
  impl_->AfterStep(dt);
  impl_->CollectContacts();
}

const std::vector<PhysicsWorld::ContactBegin>& PhysicsWorld::ContactsBegun() const { return impl_->begun; }

std::optional<PhysicsWorld::Hit> PhysicsWorld::Raycast(Vector3 origin, Vector3 dir, float maxDistance,
                                                       std::uint32_t layerMask, bool hitTriggers) const {
  if (!Finite(origin) || !Finite(dir) || std::isnan(maxDistance)) return std::nullopt;
  const Vector3 unit = Math::Normalized(dir);
  if (unit == Vector3(0) || !(maxDistance > 0)) return std::nullopt;
  return impl_->Ray(origin, unit, std::min(maxDistance, kMaxRayDistance), layerMask, hitTriggers);
}

std::optional<PhysicsWorld::Hit> PhysicsWorld::Linecast(Vector3 from, Vector3 to, std::uint32_t layerMask,
                                                        bool hitTriggers) const {
  if (!Finite(from) || !Finite(to)) return std::nullopt;
  return Raycast(from, to - from, Math::Distance(from, to), layerMask, hitTriggers);
}

std::vector<std::uint64_t> PhysicsWorld::OverlapSphere(Vector3 centre, float radius, std::uint32_t layerMask,
                                                       bool hitTriggers) const {
  std::vector<std::uint64_t> keys;
  OverlapSphere(centre, radius, keys, layerMask, hitTriggers);
  return keys;
}

void PhysicsWorld::OverlapSphere(Vector3 centre, float radius, std::vector<std::uint64_t>& keys,
                                 std::uint32_t layerMask, bool hitTriggers) const {
  keys.clear();
  if (!Finite(centre) || !(radius >= 0) || !std::isfinite(radius)) return;
  impl_->RefreshBounds();
  impl_->broadphase.ForEachOverlapping(ToBt(centre - Vector3(radius)), ToBt(centre + Vector3(radius)),
                                       [&](const btBroadphaseProxy* proxy) {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const Body* b = BodyOf(o);
    if (b == nullptr || !InMask(b->layer, layerMask) || (b->trigger && !hitTriggers)) return;
    ForEachShape(*b, [&](std::uint64_t key, const ShapeGeometry& geom, const btTransform& local) {
      const btTransform t = o->getWorldTransform() * local;
      if (geom.SignedDistance(FromBt(t.invXform(ToBt(centre)))) <= radius) keys.push_back(key);
    });
  });
  std::sort(keys.begin(), keys.end());
}

PhysicsWorld::Bounds PhysicsWorld::GetBounds(BodyId id) const {
  const Body* b = impl_->Find(id);
  if (b == nullptr || !b->enabled) return {};
  btVector3 lo, hi;
  CollisionShape(*b)->getAabb(b->rb->getWorldTransform(), lo, hi);
  return {FromBt((lo + hi) * 0.5f), FromBt(hi - lo)};
}

Vector3 PhysicsWorld::Gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(Vector3 gravity) {
  if (!Finite(gravity)) return;
  impl_->gravity = gravity;
  impl_->world.setGravity(ToBt(gravity));
}

PhysicsWorld::MoveResult PhysicsWorld::MoveCharacter(BodyId id, Vector3 displacement) {
  Body* b = impl_->Find(id);
  if (b == nullptr || b->motion != Motion::Character || !b->inWorld) return {};
  impl_->RefreshBounds();
  btRigidBody& rb = *b->rb;
  CharacterMotion motion(impl_->world, rb, *b->shape, b->motionSettings, impl_->sweepCandidates, &b->nearby);
  const CharacterMotion::Result r =
      motion.Move(FromBt(rb.getWorldTransform().getOrigin()), displacement, b->grounded, b->checkPenetration);
  b->checkPenetration = r.pushedOut;
  for (int i = 0; i < r.touchCount; ++i) {
    const CharacterMotion::Touch& t = r.touches[static_cast<std::size_t>(i)];
    impl_->NoteSweep(*b, t.object, t.part, t.point, t.normal);
  }
  // The capsule is placed, not driven: it carries no velocity into the next step.
  rb.setInterpolationWorldTransform(rb.getWorldTransform());
  impl_->world.updateSingleAabb(&rb);
  b->grounded = r.grounded;
  return {r.grounded, r.sides, r.above};
}

std::optional<PhysicsWorld::Hit> PhysicsWorld::MoveAndCollide(BodyId id, Vector3 motion) {
  Vector3 position;
  Quaternion rotation;
  GetTransform(id, position, rotation);
  return MoveAndCollide(id, position, rotation, motion);
}

std::optional<PhysicsWorld::Hit> PhysicsWorld::MoveAndCollide(BodyId id, Vector3 position, Quaternion rotation,
                                                              Vector3 motion) {
  constexpr float kSkin = 0.001f;  // kept between the mover and what stopped it
  Body* b = impl_->Find(id);
  if (b == nullptr || !b->inWorld || !Finite(motion) || !Finite(position)) return std::nullopt;
  if (b->motion != Motion::Kinematic && b->motion != Motion::Character) return std::nullopt;
  rotation = SafeRotation(rotation);
  if (b->motion == Motion::Character) b->rotation = rotation;
  if (b->motion == Motion::Kinematic && !b->sweeping) {
    b->sweeping = true;
    impl_->Regroup(*b);
  }
  impl_->RefreshBounds();
  btRigidBody& rb = *b->rb;
  btTransform t = impl_->ShapeTransform(*b, position, rotation);
  const float len = glm::length(motion);
  float travel = len;
  std::optional<Hit> result;
  if (!b->compound) {
    ShapeSweep sweep(impl_->world, rb, *b->shape, impl_->sweepCandidates, &b->nearby);
    sweep.Gather(t, len + kSkin);
    const ShapeSweep::Hit h = sweep.Cast(t, motion);
    if (h.hit) {
      travel = std::max(0.0f, h.distance - kSkin);
      const Body* other = BodyOf(h.object);
      const std::uint64_t key = other ? Impl::PartKey(*other, Impl::PartIndex(*other, h.part)) : 0;
      result = Hit{key, h.point, h.normal, h.distance};
      impl_->NoteSweep(*b, h.object, h.part, h.point, h.normal);
    }
  }
  if (len > 0) t.setOrigin(t.getOrigin() + ToBt(motion * (travel / len)));
  rb.setWorldTransform(t);
  rb.setInterpolationWorldTransform(t);
  impl_->world.updateSingleAabb(&rb);
  return result;
}

bool PhysicsWorld::IsGrounded(BodyId id) const {
  const Body* b = impl_->Find(id);
  return b != nullptr && b->motion == Motion::Character && b->enabled && b->grounded;
}

void PhysicsWorld::SetCharacterLimits(BodyId id, float stepOffset, float slopeLimit, float skinWidth) {
  Body* b = impl_->Find(id);
  if (b == nullptr || b->motion != Motion::Character) return;
  b->motionSettings = {stepOffset, slopeLimit, skinWidth};
}

}  // namespace aq
