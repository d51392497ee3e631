#include "platform/core/object.h"

#include <vector>

namespace aq {
namespace {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
// Slot 0 is never used, so the zero handle is always empty. The tables are never freed:
// objects held by other statics may be destroyed after them at exit.
std::vector<Slot>& Slots() {
  static auto* slots = new std::vector<Slot>(1);
  return *slots;
}
std::vector<std::uint32_t>& FreeList() {
  static auto* list = new std::vector<std::uint32_t>;
  return *list;
}
}  // namespace

Object::Object() {
  auto& slots = Slots();
  auto& free = FreeList();
  std::uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[index].object = this;
  handle_ = {index, slots[index].generation};
}

Object::~Object() {
  auto& slots = Slots();
  Slot& s = slots[handle_.index];
  s.object = nullptr;
  ++s.generation;
  if (s.generation == 0) s.generation = 1;
  FreeList().push_back(handle_.index);
}

Object* Object::Lookup(Handle h) {
  if (h.index == 0) return nullptr;
  auto& slots = Slots();
  if (h.index >= slots.size()) return nullptr;
  const Slot& s = slots[h.index];
  return s.generation == h.generation ? s.object : nullptr;
}

}  // namespace aq
