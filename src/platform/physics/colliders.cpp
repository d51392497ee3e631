/*
 * Ties the collider, rigidbody and character components to the bodies that PhysicsSystem keeps for
 * them. A collider holds a body handle, and its enable, disable and destroy steps build, switch or
 * give up that body. A Rigidbody holds no handle of its own: it finds a collider that has one
 * through Body() and forwards its calls there. With no system or no body, setters still store
 * their field and velocity reads give zero.
 */
#include "platform/physics/colliders.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/physics_world.h"

namespace aq {
namespace {
// Looked up afresh on each call and null when the current world has no physics system, so callers
// test it before use.
PhysicsSystem* Sys() { return World::Current().GetSystem<PhysicsSystem>(); }
}  // namespace

AQ_DEFINE_TYPE(Collider, Component)
void Collider::Reflect(TypeBuilder<Collider>& t) {
  t.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center).Field("material", &Collider::material);
}

void Collider::OnEnable() {
  if (auto* s = Sys()) {
    // Disabling a lone collider keeps its body, so a handle the world still knows is just switched
    // back on. A missing or stale handle leads to a rebuild.
    if (body_ && s->Bodies().Contains(body_)) {
      s->Bodies().SetEnabled(body_, true);
      s->SyncCollider(this);  // it may have moved while it was off
    } else {
      s->Rebuild(this);
    }
  }
}

void Collider::OnDisable() {
  auto* s = Sys();
  if (!s) return;
  // A part shares its body with other shapes, so switching that body off would take them out as
  // well.
  if (PhysicsSystem::IsPart(this)) {
    s->RebuildBodyOf(attachedRigidbody(), this);  // the body goes on without this shape
  } else if (body_) {
    s->Bodies().SetEnabled(body_, false);
  }
}

void Collider::OnDestroy() {
  if (auto* s = Sys()) s->Remove(this);
}

// Without a system or a body this returns a default Bounds rather than failing.
Collider::Bounds Collider::bounds() const {
  auto* s = Sys();
  if (!s || !body_) return {};
  auto b = s->Bodies().GetBounds(body_);
  return {b.center, b.size};
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr; }

AQ_DEFINE_TYPE(BoxCollider, Collider)
void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) { t.Field("size", &BoxCollider::size).Positive(); }

AQ_DEFINE_TYPE(SphereCollider, Collider)
void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) { t.Field("radius", &SphereCollider::radius).Positive(); }

AQ_DEFINE_TYPE(CapsuleCollider, Collider)
void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
  t.Field("radius", &CapsuleCollider::radius)
      .Positive()
      .Field("height", &CapsuleCollider::height)
      .Positive()
      .Field("direction", &CapsuleCollider::direction);
}

// ---------------------------------------------------------------------------

AQ_DEFINE_TYPE(Rigidbody, Component)
void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
  // The registered setters store the field and also hand the value to the live body, if there is
  // one.
  t.Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("constraints", &Rigidbody::constraints)
      .Method("SetKinematic", &Rigidbody::SetKinematic)
      .Method("SetUseGravity", &Rigidbody::SetUseGravity)
      .Method("SetConstraints", &Rigidbody::SetConstraints);
}

// Finds the collider whose body stands for this rigidbody: the first on its own object that has a
// body, else the carrier PhysicsSystem names. Null when neither has one.
Collider* Rigidbody::Body() const {
  if (!gameObject()) return nullptr;
  for (const auto& comp : gameObject()->components()) {
    Collider* c = GameObject::As<Collider>(comp.get());
    // CharacterController derives from Collider, so the cast accepts it too. Its body is moved by
    // its own Move and must not receive forces or velocities meant for the rigidbody.
    if (!c || GameObject::As<CharacterController>(c)) continue;
    if (c->body_) return c;
  }
  Collider* carrier = PhysicsSystem::Carrier(this);
  return carrier && carrier->body_ ? carrier : nullptr;
}

void Rigidbody::OnEnable() {
  // Colliders made before this component became static; make them dynamic now.
  auto* s = Sys();
  if (!s || !gameObject()) return;
  // A collider that has no body yet is passed over, since its own OnEnable builds one.
  for (Collider* c : gameObject()->GetComponents<Collider>())
    if (!dynamic_cast<CharacterController*>(c) && c->body_) s->Rebuild(c);
  // Null means no shape is left out, whereas a part being disabled passes itself.
  s->RebuildBodyOf(this, nullptr);  // child colliders join as parts
}

// Pastes expr after Bodies(), so the arguments may use the macro's local c, and they are evaluated
// only when system and body both exist. A function using it must not name a parameter s or c,
// because the locals would hide it.
#define AQ_BODY_CALL(expr)                                \
  do {                                                    \
    auto* s = Sys();                                      \
    Collider* c = Body();                                 \
    if (s && c) s->Bodies().expr;                         \
  } while (0)

Vector3 Rigidbody::velocity() const {
  auto* s = Sys();
  Collider* c = Body();
  return s && c ? s->Bodies().Velocity(c->body_) : Vector3(0);
}
void Rigidbody::SetVelocity(const Vector3& v) { AQ_BODY_CALL(SetVelocity(c->body_, v)); }
Vector3 Rigidbody::angularVelocity() const {
  auto* s = Sys();
  Collider* c = Body();
  return s && c ? s->Bodies().AngularVelocity(c->body_) : Vector3(0);
}
void Rigidbody::SetAngularVelocity(const Vector3& v) { AQ_BODY_CALL(SetAngularVelocity(c->body_, v)); }
void Rigidbody::AddForce(const Vector3& f, ForceMode mode) { AQ_BODY_CALL(AddForce(c->body_, f, mode)); }
void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, float up, ForceMode mode) {
  AQ_BODY_CALL(AddExplosionForce(c->body_, force, centre, radius, up, mode));
}
// Goes through the system instead of straight to the body, and Body() may be null here.
void Rigidbody::SetKinematic(bool k) {
  isKinematic = k;
  auto* s = Sys();
  if (s) s->SetKinematic(Body(), k);
}
void Rigidbody::SetUseGravity(bool on) {
  useGravity = on;
  AQ_BODY_CALL(SetUseGravity(c->body_, on));
}
// Bits 1 to 3 freeze position on x, y, z and bits 4 to 6 freeze rotation. For example 36 is 4 +
// 32, which freezes position y and rotation y.
Constraints ToConstraints(RigidbodyConstraints rc) {
  int v = static_cast<int>(rc);
  Constraints c;
  for (int i = 0; i < 3; ++i) {
    c.freezePos[i] = (v & (2 << i)) != 0;
    c.freezeRot[i] = (v & (16 << i)) != 0;
  }
  return c;
}
void Rigidbody::SetConstraints(RigidbodyConstraints rc) {
  constraints = rc;
  AQ_BODY_CALL(SetConstraints(c->body_, ToConstraints(rc)));
}
void Rigidbody::SetMass(float m) {
  mass = m;
  AQ_BODY_CALL(SetMass(c->body_, m));
}
// Works only on an enabled kinematic rigidbody. False means either that nothing was hit or that
// the move was refused, and hit, which may be null, is then left untouched.
bool Rigidbody::MoveAndCollide(const Vector3& motion, RaycastHit* hit) {
  auto* s = Sys();
  Collider* c = Body();
  if (!s || !c || !enabled() || !isKinematic) return false;
  auto h = s->MoveAndCollide(c, motion);
  if (h && hit) *hit = *h;
  return h.has_value();
}
#undef AQ_BODY_CALL

// ---------------------------------------------------------------------------

AQ_DEFINE_TYPE(CharacterController, Collider)
void CharacterController::Reflect(TypeBuilder<CharacterController>& t) {
  t.Field("radius", &CharacterController::radius)
      .Positive()
      .Field("height", &CharacterController::height)
      .Positive()
      .Field("stepOffset", &CharacterController::stepOffset)
      .Field("slopeLimit", &CharacterController::slopeLimit)
      .Field("skinWidth", &CharacterController::skinWidth);
}

int CharacterController::Move(const Vector3& d) {
  auto* s = Sys();
  if (!s || !body_ || !transform()) return None;
  // Brings bodies up to date with their transforms first, so the move starts from where the object
  // was last placed.
  s->SyncTransforms();
  Vector3 before = transform()->position();
  auto r = s->Bodies().MoveCharacter(body_, d);
  Vector3 pos;
  Quaternion rot;
  s->Bodies().GetTransform(body_, pos, rot);
  transform()->SetPosition(pos);
  // Read back from the transform after the write, so the stored pose matches exactly what a later
  // comparison will read.
  syncedPosition_ = transform()->position();
  syncedRotation_ = transform()->rotation();
  grounded_ = r.grounded;
  float dt = World::Current().time.deltaTime;
  // Measured from the distance really covered, so a blocked move reports less than was asked: 0.1
  // units in 0.02 s gives 5. A zero time step gives zero instead of a division by zero.
  velocity_ = dt > 0 ? (pos - before) / dt : Vector3(0);
  return (r.collidedSides ? Sides : 0) | (r.collidedAbove ? Above : 0) | (r.grounded ? Below : 0);
}

bool CharacterController::SimpleMove(const Vector3& speed) {
  float dt = World::Current().time.deltaTime;
  // Counts downwards as positive and restarts from zero while the last Move ended grounded. One
  // airborne step of 0.02 s from rest gives 0.1962, a drop of about 0.0039 units.
  fallSpeed_ = grounded_ ? 0 : fallSpeed_ + 9.81f * dt;
  // The y of speed is ignored. On the ground a fixed 0.05 downwards keeps the character in contact
  // when the floor dips slightly.
  Move(Vector3(speed.x, 0, speed.z) * dt + Vector3(0, -fallSpeed_ * dt - (grounded_ ? 0.05f : 0), 0));
  return grounded_;
}

void RegisterPhysicsTypes() {
  RegisterEnum<RigidbodyConstraints>("RigidbodyConstraints",
                                     {{"None", RigidbodyConstraints::None},
                                      {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                                      {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                                      {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                                      {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                                      {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                                      {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                                      {"FreezePosition", RigidbodyConstraints::FreezePosition},
                                      {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                                      {"FreezeAll", RigidbodyConstraints::FreezeAll}});
  RegisterEnum<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                        {"Impulse", ForceMode::Impulse},
                                        {"VelocityChange", ForceMode::VelocityChange},
                                        {"Acceleration", ForceMode::Acceleration}});
  // Only the concrete types are listed; the Collider base is not.
  RegisterType<BoxCollider>();
  RegisterType<SphereCollider>();
  RegisterType<CapsuleCollider>();
  RegisterType<Rigidbody>();
  RegisterType<CharacterController>();
  RegisterJointTypes();
}

}  // namespace aq
