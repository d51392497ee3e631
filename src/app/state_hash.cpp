/*
 * Feeds the stored entries and then two scene trees into one running 64-bit value. StateHash
 * passes each field through a single Fnv1a in a fixed order and AddTree walks each root depth
 * first, so the order of entries, roots and children is part of the result. Nothing it reads is
 * changed.
 */
#include "app/state_hash.h"

#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/store/active_store.h"
#include "platform/store/store.h"

namespace aq {

namespace {

class Fnv1a {
 public:
  void Add(std::string_view text) {
    for (const char c : text) Byte(static_cast<unsigned char>(c));
    Byte(0);  // ends the field, so "ab"+"c" differs from "a"+"bc"
  }
  // Numbers are hashed as decimal text with the same end mark as strings, so integer width and
  // byte order do not affect the hash.
  void Add(long long v) { Add(std::string_view(std::to_string(v))); }
  // Rounded to a hundredth: a replay must match, float noise below that must not matter.
  void AddRounded(float v) { Add(std::isfinite(v) ? std::llround(static_cast<double>(v) * 100.0) : 0LL); }
  [[nodiscard]] std::uint64_t value() const { return h_; }

 private:
  void Byte(unsigned char b) {
    h_ ^= b;
    h_ *= 1099511628211ULL;
  }
  std::uint64_t h_ = 14695981039346656037ULL;
};

void AddTree(Fnv1a& h, const Transform& t) {
  const GameObject* go = t.gameObject();
  if (!go) return;
  h.Add(go->name);
  h.Add(go->activeSelf() ? 1LL : 0LL);
  // A position of 1.234 is hashed as 123, the same as 1.23; an infinite or NaN value counts as 0.
  for (int i = 0; i < 3; ++i) h.AddRounded(t.localPosition[i]);
  // q and -q are the same rotation: keep the sign with w >= 0.
  const Quaternion q = t.localRotation.w < 0 ? -t.localRotation : t.localRotation;
  h.AddRounded(q.w);
  h.AddRounded(q.x);
  h.AddRounded(q.y);
  h.AddRounded(q.z);
  for (int i = 0; i < 3; ++i) h.AddRounded(t.localScale[i]);
  // The count fixes the shape of the tree: without it, a child and a following sibling with equal
  // fields would hash alike.
  h.Add(static_cast<long long>(t.childCount()));
  for (const Transform* child : t.children())
    if (child) AddTree(h, *child);
}

}  // namespace

std::uint64_t StateHash(const World& world) {
  Fnv1a h;
  // With no active store the hash covers the scenes alone.
  if (const Store* store = ActiveStoreOrNull()) {
    for (const Store::Entry& e : store->Entries()) {
      h.Add(e.key);
      switch (e.kind) {
        case StoreKind::Int: h.Add(static_cast<long long>(e.i)); break;
        case StoreKind::Float: h.AddRounded(e.f); break;
        case StoreKind::Text: h.Add(e.s); break;
      }
    }
  }
  h.Add(world.activeSceneName);
  for (const int scene : {world.activeSceneId, World::kPersistentScene}) {
    for (const GameObject* go : world.RootObjects(scene))
      if (go) AddTree(h, *go->transform());
  }
  return h.value();
}

std::string StateHashText(const World& world) { return fmt::format("{:016x}", StateHash(world)); }

}  // namespace aq
