#include "platform/physics/physics_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics_world.h"

namespace aq {
namespace {

PhysicsMaterial NamedMaterial(const std::string& name) {
  if (name == "Ice") return {0.02f, 0.0f};
  if (name == "Rubber") return {0.9f, 0.5f};
  if (name == "Bouncy") return {0.4f, 0.9f};
  if (name == "Metal") return {0.4f, 0.05f};
  if (name == "Wood") return {0.5f, 0.1f};
  return {};
}

bool SameVector(const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-5f; }
bool SameRot(const Quaternion& a, const Quaternion& b) { return std::fabs(glm::dot(a, b)) > 1 - 1e-7f; }

Collider* ColliderOf(std::uint64_t key) { return dynamic_cast<Collider*>(Object::LookupId(key)); }

}  // namespace

PhysicsSystem::PhysicsSystem(World& world) : world_(world), bodies_(std::make_unique<PhysicsWorld>()) {
  world_.transformChanges.Watch(true);
}
// The world may already be gone (an engine drops its world before its systems).
PhysicsSystem::~PhysicsSystem() = default;

bool PhysicsSystem::IsPart(const Collider* c) {
  if (!c || c->isTrigger || dynamic_cast<const CharacterController*>(c)) return false;
  const Rigidbody* rb = c->attachedRigidbody();
  return rb && rb->gameObject() != c->gameObject();
}

std::vector<Collider*> PhysicsSystem::Parts(const Rigidbody* rb, const Collider* leaving) {
  std::vector<Collider*> out;
  if (!rb || !rb->gameObject()) return out;
  for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>())
    if (c != leaving && c->isActiveAndEnabled() && IsPart(c) && c->attachedRigidbody() == rb) out.push_back(c);
  return out;
}

Collider* PhysicsSystem::Carrier(const Rigidbody* rb, const Collider* leaving) {
  // The body of a rigid body belongs to its object's first solid collider; without one, to
  // its first part, and the body then follows the rigid body's object all the same.
  if (!rb || !rb->gameObject()) return nullptr;
  for (Collider* c : rb->gameObject()->GetComponents<Collider>())
    if (c != leaving && c->isActiveAndEnabled() && !c->isTrigger && !dynamic_cast<CharacterController*>(c)) return c;
  std::vector<Collider*> parts = Parts(rb, leaving);
  return parts.empty() ? nullptr : parts.front();
}

Transform* PhysicsSystem::PoseSource(const Collider* c) {
  // A part that carries its rigid body's body moves with that body's object.
  if (IsPart(c)) return c->attachedRigidbody()->transform();
  return c->transform();
}

namespace {
ShapeDesc ShapeOf(const Collider* c) {
  ShapeDesc shape;
  shape.center = c->center;
  if (auto* box = dynamic_cast<const BoxCollider*>(c)) {
    shape.kind = ShapeKind::Box;
    shape.size = box->size;
  } else if (auto* sphere = dynamic_cast<const SphereCollider*>(c)) {
    shape.kind = ShapeKind::Sphere;
    shape.radius = sphere->radius;
  } else if (auto* cap = dynamic_cast<const CapsuleCollider*>(c)) {
    shape.kind = ShapeKind::Capsule;
    shape.radius = cap->radius;
    shape.height = cap->height;
    shape.axis = cap->direction == 0 ? CapsuleAxis::X : cap->direction == 2 ? CapsuleAxis::Z : CapsuleAxis::Y;
  }
  return shape;
}
}  // namespace

void PhysicsSystem::Forget(Collider* c) {
  if (c->body_) bodies_->Remove(c->body_);
  c->body_ = 0;
  NoteSimulated(c);
}

void PhysicsSystem::NoteSimulated(Collider* c) {
  if (c->moverSlot_ < movers_.size()) movers_[c->moverSlot_].simulated = c->body_ != 0 && bodies_->Simulated(c->body_);
}

void PhysicsSystem::SetKinematic(Collider* c, bool kinematic) {
  if (!c || !c->body_) return;
  bodies_->SetKinematic(c->body_, kinematic);
  NoteSimulated(c);
}

void PhysicsSystem::List(Collider* c) {
  c->system_ = this;
  c->rigidbody_ = Ref<Rigidbody>(c->attachedRigidbody());
  c->part_ = IsPart(c);
  if (c->rigidbody_ && c->moverSlot_ == Collider::kUnlisted) {
    c->moverSlot_ = movers_.size();
    movers_.push_back({Ref<Collider>(c)});
  }
  NoteSimulated(c);
  if (c->transform()->parent() && c->childSlot_ == Collider::kUnlisted) {
    c->childSlot_ = children_.size();
    children_.push_back({Ref<Collider>(c)});
  }
}

void PhysicsSystem::Rebuild(Collider* c) {
  if (!c || !c->gameObject()) return;
  if (IsPart(c)) {
    // A child collider is one shape of its rigid body's compound: rebuild that body.
    List(c);
    RebuildBodyOf(c->attachedRigidbody(), nullptr);
    return;
  }
  Build(c, nullptr);
}

void PhysicsSystem::RebuildBodyOf(const Rigidbody* rb, const Collider* leaving) {
  if (!rb) return;
  Collider* carrier = Carrier(rb, leaving);
  // Parts other than the carrier hold no body of their own.
  for (Collider* p : Parts(rb, nullptr)) {
    if (p != carrier && p->body_) Forget(p);
    List(p);  // a former static collider is a part now
  }
  if (leaving && leaving != carrier && leaving->body_) Forget(const_cast<Collider*>(leaving));
  if (carrier) Build(carrier, leaving);
}

void PhysicsSystem::Build(Collider* c, const Collider* leaving) {
  Forget(c);
  Transform* t = PoseSource(c);
  Vector3 pos, scale;
  Quaternion rot;
  t->GetWorldPose(pos, rot, scale);
  if (auto* cc = dynamic_cast<CharacterController*>(c)) {
    CharacterDesc d;
    d.userKey = c->InstanceId();
    d.radius = std::max(0.01f, cc->radius);
    d.height = std::max(d.radius * 2, cc->height);
    d.center = cc->center;
    d.position = pos;
    d.rotation = rot;
    d.layer = c->gameObject()->layer;
    d.stepOffset = cc->stepOffset;
    d.slopeLimit = cc->slopeLimit;
    d.skinWidth = cc->skinWidth;
    c->body_ = bodies_->AddCharacter(d);
  } else {
    BodyDesc d;
    d.userKey = c->InstanceId();
    d.shape = ShapeOf(c);
    d.hasShape = !IsPart(c);
    d.isTrigger = c->isTrigger;
    d.layer = c->gameObject()->layer;
    d.material = NamedMaterial(c->material);
    d.position = pos;
    d.rotation = rot;
    d.scale = scale;
    Rigidbody* rb = c->attachedRigidbody();
    const bool bodyOfRigidbody = rb && t->gameObject() == rb->gameObject();
    if (bodyOfRigidbody && Carrier(rb, leaving) == c) {
      // Child colliders join as parts, posed relative to the body in world units.
      const Quaternion inv = glm::inverse(rot);
      for (Collider* p : Parts(rb, leaving)) {
        BodyPart part;
        part.userKey = p->InstanceId();
        part.shape = ShapeOf(p);
        part.position = p->partPosition_ = inv * (p->transform()->position() - pos);
        part.rotation = p->partRotation_ = inv * p->transform()->rotation();
        part.scale = p->transform()->lossyScale();
        d.parts.push_back(part);
      }
    }
    if (rb && rb->enabled()) {
      d.dynamic = true;
      if (bodyOfRigidbody) {
        d.mass = rb->mass;
        d.kinematic = rb->isKinematic;
        d.useGravity = rb->useGravity;
        d.constraints = ToConstraints(rb->constraints);
        d.drag = rb->drag;
        d.angularDrag = rb->angularDrag;
      } else {
        d.kinematic = true;  // a trigger on a child rides along with its ancestor's body
      }
    }
    c->body_ = bodies_->Add(d);
  }
  c->syncedPosition_ = pos;
  c->syncedRotation_ = rot;
  c->syncedScale_ = scale;
  if (!c->isActiveAndEnabled()) bodies_->SetEnabled(c->body_, false);
  List(c);
}

void PhysicsSystem::Remove(Collider* c) {
  if (!c) return;
  Forget(c);
  c->system_ = nullptr;
  // The entry is emptied in place; the next fixed step drops it.
  auto drop = [c](std::size_t& slot, std::vector<Listed>& list, std::size_t& emptied) {
    if (slot < list.size() && list[slot].collider.Get() == c) {
      list[slot] = Listed{};
      ++emptied;
    }
    slot = Collider::kUnlisted;
  };
  drop(c->moverSlot_, movers_, moversEmptied_);
  drop(c->childSlot_, children_, childrenEmptied_);
  if (IsPart(c)) RebuildBodyOf(c->attachedRigidbody(), c);
}

void PhysicsSystem::DropEmpty(std::vector<Listed>& list, std::size_t Collider::*slot, std::size_t& emptied) {
  // A collider gone without Remove (its world no longer current) only reads as empty: the
  // passes over the lists skip such entries until the next drop.
  if (emptied == 0) return;
  emptied = 0;
  std::erase_if(list, [](const Listed& e) { return !e.collider; });
  for (std::size_t i = 0; i < list.size(); ++i) list[i].collider.Get()->*slot = i;
}

void PhysicsSystem::SyncTransforms() {
  // Comparing every child collider at each of a frame's many queries would cost each query
  // the whole list.
  if (childrenComparedInFrame_ != world_.time.frameCount) {
    for (const Listed& e : children_) SyncCollider(e.collider.Get());
    childrenComparedInFrame_ = world_.time.frameCount;
  }
  if (world_.transformChanges.empty()) return;
  world_.transformChanges.Take(moved_);
  for (const Ref<Transform>& r : moved_)
    if (Transform* t = r.Get()) SyncTree(t);
  moved_.clear();
}

void PhysicsSystem::SyncTree(Transform* t) {
  // A moved transform moves every collider on it and below it.
  GameObject* go = t->gameObject();
  if (!go || !go->activeInHierarchy()) return;  // enabling again pushes the pose
  for (const auto& comp : go->components())
    if (Collider* c = GameObject::As<Collider>(comp.get())) SyncCollider(c);
  for (Transform* child : t->children()) SyncTree(child);
}

void PhysicsSystem::SyncCollider(Collider* c) {
  if (!c || c->system_ != this || !c->isActiveAndEnabled()) return;
  Rigidbody* rb = c->rigidbody_.Get();
  if (c->part_ && rb) SyncPart(c);
  if (!c->body_) return;
  Transform* t = c->part_ && rb ? rb->transform() : c->transform();
  Vector3 pos, scale;
  Quaternion rot;
  t->GetWorldPose(pos, rot, scale);
  if (SameVector(pos, c->syncedPosition_) && SameRot(rot, c->syncedRotation_) && SameVector(scale, c->syncedScale_))
    return;
  const bool simulated = rb && rb->enabled() && !rb->isKinematic;
  // Kinematic bodies sweep to their new pose and push; everything else jumps there.
  bodies_->SetTransform(c->body_, pos, rot, scale, /*teleport=*/simulated || !rb);
  c->syncedPosition_ = pos;
  c->syncedRotation_ = rot;
  c->syncedScale_ = scale;
}

void PhysicsSystem::SyncPart(Collider* part) {
  // A child collider that moved against its body (an animated hit-box) moves its shape.
  const Rigidbody* rb = part->rigidbody_.Get();
  const Transform* owner = rb->transform();
  const Quaternion inv = glm::inverse(owner->rotation());
  const Vector3 position = inv * (part->transform()->position() - owner->position());
  const Quaternion rotation = inv * part->transform()->rotation();
  if (SameVector(position, part->partPosition_) && SameRot(rotation, part->partRotation_)) return;
  part->partPosition_ = position;
  part->partRotation_ = rotation;
  if (Collider* carrier = Carrier(rb); carrier && carrier->body_)
    bodies_->SetPartPose(carrier->body_, part->InstanceId(), position, rotation);
}

void PhysicsSystem::FixedStep(float dt) {
  childrenComparedInFrame_ = kNotYet;  // a step may follow a write in the same frame
  SyncTransforms();
  Joint::SyncAll(world_, *this);  // joints follow bodies rebuilt since the last step
  bodies_->Step(dt);
  DropEmpty(movers_, &Collider::moverSlot_, moversEmptied_);
  DropEmpty(children_, &Collider::childSlot_, childrenEmptied_);
  for (const Listed& m : movers_) {
    if (!m.simulated) continue;
    Collider* c = m.collider.Get();
    if (!c || !c->body_ || !c->isActiveAndEnabled()) continue;
    Rigidbody* rb = c->rigidbody_.Get();
    if (!rb || !rb->enabled() || rb->isKinematic) continue;
    Transform* t = c->part_ ? rb->transform() : c->transform();
    if (t->gameObject() != rb->gameObject()) continue;  // riders follow their ancestor's transform
    Vector3 pos;
    Quaternion rot;
    bodies_->GetTransform(c->body_, pos, rot);
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(pos.z)) continue;
    t->SetPosition(pos);
    t->SetRotation(rot);
    c->syncedPosition_ = t->position();
    c->syncedRotation_ = t->rotation();
  }
  Dispatch();
}

std::array<GameObject*, 2> PhysicsSystem::ReceiverPair(const Collider* c) {
  if (!c || !c->gameObject()) return {};
  const Rigidbody* rb = c->attachedRigidbody();
  return {c->gameObject(), rb && rb->gameObject() != c->gameObject() ? rb->gameObject() : nullptr};
}

std::vector<GameObject*> PhysicsSystem::Receivers(const Collider* c) {
  std::vector<GameObject*> out;
  for (GameObject* go : ReceiverPair(c))
    if (go) out.push_back(go);
  return out;
}

void PhysicsSystem::SendTo(GameObject* go, const std::function<void(Behaviour&)>& fn,
                           const std::function<bool()>& keepGoing) {
  if (!go || !go->activeInHierarchy()) return;
  Ref<GameObject> self(go);
  for (std::size_t i = 0; self && i < go->components().size(); ++i) {
    Component* comp = go->components()[i].get();
    if (!comp->IsBehaviour() || !comp->isActiveAndEnabled()) continue;
    auto* beh = static_cast<Behaviour*>(comp);
    // A behaviour made during this frame (in a fixed step, say) starts before its first
    // event, so a contact that begins before its Start is never lost.
    if (!beh->started() && !World::Current().StartNow(beh)) continue;
    fn(*beh);
    if (keepGoing && !keepGoing()) return;
  }
}

void PhysicsSystem::Dispatch() {
  // Copy: handlers may destroy, disable or spawn colliders. The copy reuses a kept buffer
  // (a nested dispatch would find it taken and make its own).
  std::vector<PhysicsWorld::ContactBegin> contacts;
  contacts.swap(dispatchBuffer_);
  contacts.assign(bodies_->ContactsBegun().begin(), bodies_->ContactsBegun().end());
  for (const auto& ct : contacts) {
    Collider* a = ColliderOf(ct.a);
    Collider* b = ColliderOf(ct.b);
    if (!a || !b) continue;
    Ref<Collider> ra(a), rb(b);
    auto bothLive = [&] { return ra && rb; };
    auto deliver = [&](Collider* self, Collider* other, Vector3 normal) {
      struct Event {
        Collision col;
        Collider* other;
        bool trigger;
      } ev{{Ref<Component>(other), Ref<GameObject>(other->gameObject()), ct.point, normal}, other, ct.trigger};
      // One capture, so the handler fits in std::function's own storage and allocates nothing.
      const auto handle = [&ev](Behaviour& beh) {
        if (ev.trigger) beh.OnTriggerEnter(ev.other);
        else beh.OnCollisionEnter(ev.col);
      };
      for (GameObject* go : ReceiverPair(self)) {
        if (!go) continue;
        SendTo(go, handle, bothLive);
        if (!bothLive()) return;
      }
    };
    deliver(a, b, ct.normal);
    if (bothLive()) deliver(b, a, -ct.normal);
  }
  contacts.clear();
  dispatchBuffer_.swap(contacts);
}

std::optional<RaycastHit> PhysicsSystem::Raycast(Vector3 o, Vector3 d, float maxDistance, std::uint32_t mask,
                                                 bool triggers) {
  SyncTransforms();
  auto h = bodies_->Raycast(o, d, maxDistance, mask, triggers);
  if (!h) return std::nullopt;
  Collider* c = ColliderOf(h->key);
  if (!c) return std::nullopt;
  return RaycastHit{c, h->point, h->normal, h->distance};
}

std::optional<RaycastHit> PhysicsSystem::Linecast(Vector3 from, Vector3 to, std::uint32_t mask) {
  SyncTransforms();
  auto h = bodies_->Linecast(from, to, mask);
  if (!h) return std::nullopt;
  Collider* c = ColliderOf(h->key);
  if (!c) return std::nullopt;
  return RaycastHit{c, h->point, h->normal, h->distance};
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(Vector3 centre, float radius, std::uint32_t mask) {
  std::vector<Collider*> out;
  OverlapSphere(centre, radius, out, mask);
  return out;
}

void PhysicsSystem::OverlapSphere(Vector3 centre, float radius, std::vector<Collider*>& out, std::uint32_t mask) {
  SyncTransforms();
  out.clear();
  bodies_->OverlapSphere(centre, radius, overlapKeys_, mask);
  for (std::uint64_t key : overlapKeys_)
    if (Collider* c = ColliderOf(key)) out.push_back(c);
}

std::optional<RaycastHit> PhysicsSystem::MoveAndCollide(Collider* c, Vector3 motion) {
  if (!c || !c->body_ || c->system_ != this || !c->isActiveAndEnabled()) return std::nullopt;
  // The move starts from the object's pose, a turn made just before it included; the body
  // takes that pose with the move, so the push of everything else leaves it alone.
  Transform* t = c->part_ && c->rigidbody_ ? c->rigidbody_->transform() : c->transform();
  c->syncedPosition_ = t->position();
  c->syncedRotation_ = t->rotation();
  SyncTransforms();
  auto h = bodies_->MoveAndCollide(c->body_, c->syncedPosition_, c->syncedRotation_, motion);
  Vector3 pos;
  Quaternion rot;
  bodies_->GetTransform(c->body_, pos, rot);
  t->SetPosition(pos);
  c->syncedPosition_ = t->position();
  if (!h) return std::nullopt;
  Collider* other = ColliderOf(h->key);
  if (!other) return std::nullopt;
  return RaycastHit{other, h->point, h->normal, h->distance};
}

namespace Physics {
static PhysicsSystem* Sys() { return World::Current().GetSystem<PhysicsSystem>(); }
bool Raycast(const Vector3& o, const Vector3& d, RaycastHit& hit, float maxDistance, std::uint32_t mask) {
  auto* s = Sys();
  auto h = s ? s->Raycast(o, d, maxDistance, mask, false) : std::nullopt;
  if (h) hit = *h;
  return h.has_value();
}
bool Raycast(const Vector3& o, const Vector3& d, float maxDistance, std::uint32_t mask) {
  RaycastHit hit;
  return Raycast(o, d, hit, maxDistance, mask);
}
bool Linecast(const Vector3& from, const Vector3& to, RaycastHit& hit, std::uint32_t mask) {
  auto* s = Sys();
  auto h = s ? s->Linecast(from, to, mask) : std::nullopt;
  if (h) hit = *h;
  return h.has_value();
}
std::vector<Collider*> OverlapSphere(const Vector3& c, float r, std::uint32_t mask) {
  std::vector<Collider*> out;
  OverlapSphere(c, r, out, mask);
  return out;
}
void OverlapSphere(const Vector3& c, float r, std::vector<Collider*>& out, std::uint32_t mask) {
  out.clear();
  if (auto* s = Sys()) s->OverlapSphere(c, r, out, mask);
}
void IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  auto* s = Sys();
  if (s && a && b && a->bodyId() && b->bodyId()) s->Bodies().IgnoreCollision(a->bodyId(), b->bodyId(), ignore);
}
Vector3 gravity() {
  auto* s = Sys();
  return s ? s->Bodies().Gravity() : Vector3(0, -9.81f, 0);
}
void SetGravity(const Vector3& g) {
  if (auto* s = Sys()) s->Bodies().SetGravity(g);
}
}  // namespace Physics

}  // namespace aq
