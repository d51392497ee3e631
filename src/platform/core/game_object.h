#pragma once
// GameObject: a named, tagged node of a scene that owns its components.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/transform.h"

namespace aq {

class GameObject final : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  int layer = 0;

  /// The tag ("Untagged" unless set); finders by tag read it through the world's index.
  [[nodiscard]] const std::string& tag() const { return tag_; }
  /// Sets the tag and moves the object to that tag in the world's index.
  void SetTag(std::string_view tag);

  [[nodiscard]] Transform* transform() const { return transform_; }
  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates; OnEnable/OnDisable run on the affected components.
  void SetActive(bool active);
  [[nodiscard]] bool CompareTag(std::string_view t) const { return tag_ == t; }
  /// Order in which objects joined the world (older is smaller).
  [[nodiscard]] std::uint64_t creationSeq() const { return creationSeq_; }
  /// Id of the scene holding the object.
  [[nodiscard]] int sceneId() const { return sceneId_; }
  /// True once Destroy has been asked for (it takes effect at the end of the frame).
  [[nodiscard]] bool IsMarkedForDestroy() const { return destroyAt_ >= 0; }
  /// True once an immediate Destroy was asked for (of this object or an ancestor): from
  /// that moment no finder returns it and it never starts; delayed destroys stay live.
  [[nodiscard]] bool IsDying() const;

  /// Adds a component of the given type (Awake/OnEnable run at once when active).
  Component* AddComponent(const TypeInfo& type);
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(T::StaticType()));
  }
  /// First component of the type (or a subclass), or nullptr.
  [[nodiscard]] Component* GetComponent(const TypeInfo& type) const;
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (T* t = As<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (T* t = As<T>(c.get())) out.push_back(t);
    return out;
  }
  /// This object's or a descendant's component (active descendants unless includeInactive).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// The component as a T, or nullptr. A class with its own type record is told by walking
  /// the component's kept record up its bases (pointer compares); other classes, such as
  /// interfaces, by a cast.
  template <class T>
  static T* As(Component* c) {
    if constexpr (OwnsTypeInfo<T>()) {
      static const TypeInfo& wanted = T::StaticType();
      return c != nullptr && c->TypeRecord().IsA(wanted) ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }
  template <class T>
  static const T* As(const Component* c) {
    return As<T>(const_cast<Component*>(c));
  }

  /// Calls the named method on every behaviour of this object that has it.
  void SendMessage(std::string_view method) const;
  void SendMessage(std::string_view method, const Value& arg) const;
  /// Path from the scene root ("Canvas/Top/Coins").
  [[nodiscard]] std::string Path() const;

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend class TagIndex;
  void UpdateActiveInHierarchy(bool parentActive);
  Component* Attach(std::unique_ptr<Component> c);

  Transform* transform_ = nullptr;
  std::string tag_ = "Untagged";
  std::size_t tagSlot_ = static_cast<std::size_t>(-1);  // place in the world's tag index
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  int sceneId_ = 0;
  double destroyAt_ = -1;  // scaled game time at which Destroy takes effect; -1 when not asked
  bool dying_ = false;     // an immediate Destroy was asked for
  std::uint64_t creationSeq_ = 0;
  std::size_t worldIndex_ = 0;
  bool inWorld_ = false;  // false while being built by a loader
};

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* c : transform_->children())
    if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* c : transform_->children())
    for (T* t : c->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace aq
