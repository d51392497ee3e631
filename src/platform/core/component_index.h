#pragma once
// ComponentIndex: the world's components by type and every base type, each list in the
// creation order of their objects (components of one object in the order they were added),
// so finding the first of a type reads the front of one list. A destroyed component leaves
// a hole that reads empty; holes are dropped when a list is read whole, when a first-of
// read meets many, or at the end of the frame once they are many. A component added later
// to an older object is put in place on the next read.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"

namespace aq {

class Component;
struct TypeInfo;

class ComponentIndex {
 public:
  /// Enters a component under its type and base types (once, as it joins the world).
  void Add(Component* c);
  /// Counts the hole a component leaves in its lists; called just before it is destroyed.
  void Remove(const Component* c);
  /// Drops the holes of lists where they are many. Not while a caller walks a list.
  void CompactIfWorth();
  /// Live components of the type (or a subclass), in creation order, none destroyed. The
  /// reference lasts until the index next changes.
  [[nodiscard]] const std::vector<Ref<Component>>& Of(const TypeInfo& type) const;
  /// The first component of the type, in creation order, that `accept` takes; holes are
  /// skipped rather than dropped, so a read after a removal costs no walk of the list.
  template <class Accept>
  [[nodiscard]] Component* First(const TypeInfo& type, Accept accept) const {
    const List* list = Ready(type, false);
    if (!list) return nullptr;
    for (const Ref<Component>& r : list->items)
      if (Component* c = r.Get(); c && accept(c)) return c;
    return nullptr;
  }

 private:
  struct List {
    std::vector<Ref<Component>> items;
    std::uint64_t newestSeq = 0;  // creation order of the newest object entered
    std::size_t holes = 0;        // destroyed entries not yet dropped
    bool unsorted = false;
    bool queued = false;  // in toCompact_
  };
  // The list of the type, sorted; with no holes when `whole`, else with few.
  List* Ready(const TypeInfo& type, bool whole) const;
  static void Tidy(List& list);

  mutable std::unordered_map<const TypeInfo*, List> lists_;
  std::vector<List*> toCompact_;  // lists whose holes became many (nodes never move)
};

}  // namespace aq
