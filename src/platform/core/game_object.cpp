/*
 * Implements a scene node that owns its components, starts out with a Transform and passes changes
 * of activity down the tree. Components added later come in through Attach, which tells the world
 * about them only once the object has joined it. Callbacks can change the object while it is being
 * walked, so component loops go by index and child loops run over a copy.
 */
#include "platform/core/game_object.h"

#include "platform/core/behaviour.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace aq {

// The Transform is put in directly because AddComponent answers a request for one with transform_,
// which is still null here.
GameObject::GameObject(std::string n) : name(std::move(n)) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  t->owner_ = this;
  t->record_ = &t->Type();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

Component* GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  // The type is asked for once the component is fully built, and the kept record is what
  // GetComponent compares.
  c->record_ = &c->Type();
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (inWorld_) {
    // Indexing comes first, so code run by OnComponentAdded can already find the component.
    World::Current().IndexComponent(raw);
    World::Current().OnComponentAdded(raw);
  }
  return raw;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    LogError("Cannot add component of type " + type.name + ": it cannot be created on its own.");
    return nullptr;
  }
  // An object keeps a single Transform, so asking for another returns the one it has.
  if (type.IsA(Transform::StaticType())) return transform_;
  return Attach(type.create());
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (c && c->TypeRecord().IsA(type)) return c.get();
  return nullptr;
}

void GameObject::SetTag(std::string_view t) {
  if (tag_ == t) return;
  if (!inWorld_) {
    tag_ = t;
    return;
  }
  World& world = World::Current();
  // The tag changes between the two calls, so the object leaves the index under its old tag and
  // enters it under the new one.
  world.UnindexTag(this);
  tag_ = t;
  world.IndexTag(this);
}

bool GameObject::IsDying() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (t->gameObject()->dying_) return true;
  return false;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* p = transform_->parent();
  // A root counts as having an active parent. Under an inactive parent only activeSelf_ changes,
  // and no callbacks run.
  UpdateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  bool changed = now != activeInHierarchy_;
  // The flag is set before any callback, so callbacks see the new state. Objects outside the world
  // skip both callback branches and only have their flags updated.
  activeInHierarchy_ = now;
  if (changed && inWorld_ && !now) {
    // Deactivation: children first, so a parent's OnDisable sees its children already off.
    for (Transform* c : std::vector<Transform*>(transform_->children())) c->gameObject()->UpdateActiveInHierarchy(now);
    for (std::size_t i = 0; i < components_.size(); ++i) World::Current().OnBecameInactive(components_[i].get());
    return;
  }
  if (changed && inWorld_ && now) {
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
      World::Current().OnBecameActive(components_[i].get());
    // An OnEnable may have deactivated this object or an ancestor: its subtree then stays off.
    if (!activeInHierarchy_) return;
  }
  // Re-read per child: a child's OnEnable may deactivate this object part-way.
  for (Transform* c : std::vector<Transform*>(transform_->children()))
    c->gameObject()->UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::SendMessage(std::string_view method) const {
  // The size is read again on each pass, since a called method may add components and move the
  // vector's storage.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->IsBehaviour()) static_cast<Behaviour*>(c)->CallMethod(method);
  }
}

void GameObject::SendMessage(std::string_view method, const Value& arg) const {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->IsBehaviour()) static_cast<Behaviour*>(c)->CallMethod(method, &arg);
  }
}

std::string GameObject::Path() const {
  std::string p = name;
  // Names are put in front while climbing: "Coins", then "Top/Coins", then "Canvas/Top/Coins".
  for (Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
  return p;
}

}  // namespace aq
