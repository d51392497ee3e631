// Instantiate: copies an object tree through the reflection tables. References that
// point inside the copied tree are remapped to the copies.
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace aq {
namespace {

// State of one copy: CopyTree creates the objects and components and records them in map and
// pairs; Instantiate then copies the field values from pairs.
struct Copier {
  World& world;
  CloneMap map;
  std::vector<std::pair<Component*, Component*>> pairs;
  std::vector<std::unique_ptr<GameObject>> descendants;

  // Copies src under newParent; descendants are collected in pre-order.
  std::unique_ptr<GameObject> CopyTree(GameObject* src, Transform* newParent) {
    auto dst = world.NewDetachedObject(src->name);
    dst->SetTag(src->tag());
    dst->layer = src->layer;
    if (!src->activeSelf()) dst->SetActive(false);
    map.map[src] = dst.get();
    for (const auto& c : src->components()) {
      Component* copy = nullptr;
      // The copy already has a transform, so it is matched with the source's instead of adding
      // another.
      if (c.get() == src->transform()) {
        copy = dst->transform();
      } else {
        copy = dst->AddComponent(c->Type());
        // A component that could not be added gets no map entry and no pair, so its fields are
        // skipped later.
        if (!copy) continue;
      }
      map.map[c.get()] = copy;
      pairs.emplace_back(c.get(), copy);
    }
    if (newParent) dst->transform()->SetParent(newParent, false);
    for (Transform* child : src->transform()->children()) {
      // The slot is taken before the recursion so that a parent comes before its children: with
      // child B holding C, B gets slot 0 and C slot 1, although C is finished first. An index is
      // kept because the vector may reallocate meanwhile.
      std::size_t slot = descendants.size();
      descendants.emplace_back();
      auto childCopy = CopyTree(child->gameObject(), dst->transform());
      descendants[slot] = std::move(childCopy);
    }
    return dst;
  }
};

}  // namespace

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation) {
  if (!original) {
    LogError("Instantiate: the object to copy is missing");
    return nullptr;
  }
  World& world = World::Current();
  Copier copier{world, {}, {}, {}};
  auto root = copier.CopyTree(original, nullptr);
  // Fields wait until the whole tree is mapped, since one may refer to an object that is copied
  // later.
  for (auto& [src, dst] : copier.pairs) {
    for (const FieldInfo* f : src->Type().AllFields()) f->copy(src, dst, copier.map);
    if (!src->enabled()) dst->SetEnabled(false);
  }
  // Set after the field copy so that these values win on the root's transform.
  root->transform()->localScale = original->transform()->localScale;
  root->transform()->localPosition = position;
  root->transform()->localRotation = rotation;
  return world.AddToWorld(std::move(root), std::move(copier.descendants), 0);
}

GameObject* Instantiate(GameObject* original) {
  // Passes null on so that the other overload logs it, before the transform is read below.
  if (!original) return Instantiate(original, {}, Math::Identity());
  return Instantiate(original, original->transform()->position(), original->transform()->rotation());
}

}  // namespace aq
