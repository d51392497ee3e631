/*
 * Enters each component in one list per type, walking from its own type up the base chain, and
 * lets removal merely count a hole. Tidy does the deferred work of erasing empty references and
 * restoring order. It runs when a read through Ready needs it, or from CompactIfWorth for the
 * lists that Remove queued.
 */
#include "platform/core/component_index.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/list_compaction.h"

namespace aq {

void ComponentIndex::Add(Component* c) {
  const std::uint64_t seq = c->gameObject()->creationSeq();
  for (const TypeInfo* t = &c->Type(); t; t = t->base) {
    List& list = lists_[t];
    // An object of sequence 5 that gains a component after one of sequence 9 lands behind it, so
    // the list needs a sort; equal sequences do not.
    if (seq < list.newestSeq) list.unsorted = true;
    list.newestSeq = std::max(list.newestSeq, seq);
    list.items.emplace_back(c);
  }
}

void ComponentIndex::Remove(const Component* c) {
  for (const TypeInfo* t = &c->Type(); t; t = t->base) {
    auto it = lists_.find(t);
    if (it == lists_.end()) continue;
    List& list = it->second;
    ++list.holes;
    if (!list.queued && WorthCompacting(list.holes, list.items.size())) {
      list.queued = true;
      toCompact_.push_back(&list);
    }
  }
}

ComponentIndex::List* ComponentIndex::Ready(const TypeInfo& type, bool whole) const {
  auto it = lists_.find(&type);
  if (it == lists_.end()) return nullptr;
  List& list = it->second;
  if (list.unsorted || (whole ? list.holes > 0 : WorthCompacting(list.holes, list.items.size()))) Tidy(list);
  return &list;
}

const std::vector<Ref<Component>>& ComponentIndex::Of(const TypeInfo& type) const {
  static const std::vector<Ref<Component>> kNone;
  const List* list = Ready(type, true);
  return list ? list->items : kNone;
}

void ComponentIndex::Tidy(List& list) {
  // Erasing comes before sorting because the comparison dereferences every entry.
  std::erase_if(list.items, [](const Ref<Component>& r) { return !r; });
  list.holes = 0;
  if (list.unsorted) {
    std::stable_sort(list.items.begin(), list.items.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
      return a.Get()->gameObject()->creationSeq() < b.Get()->gameObject()->creationSeq();
    });
    list.unsorted = false;
  }
}

void ComponentIndex::CompactIfWorth() {
  for (List* list : toCompact_) {
    // A read may have tidied the list since it was queued.
    if (list->holes > 0) Tidy(*list);
    list->queued = false;
  }
  toCompact_.clear();
}

}  // namespace aq
