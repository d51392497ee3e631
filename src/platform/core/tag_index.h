#pragma once
// TagIndex: the world's objects by tag, each list in creation order, so finding by tag
// walks only the objects that carry it. Removal leaves a hole that reads nullptr until
// holes are many and the list is compacted; a retagged older object is put back in
// creation order on the next read.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace aq {

class GameObject;

class TagIndex {
 public:
  /// Enters an object under its current tag (it must not be entered already).
  void Add(GameObject* go);
  /// Takes an object out; nothing happens when it is not entered.
  void Remove(GameObject* go);
  /// The entered objects with the tag, in creation order; a removed one reads nullptr.
  /// The span lasts until the index next changes.
  [[nodiscard]] std::span<GameObject* const> Objects(std::string_view tag) const;
  /// Number of entered objects (all tags).
  [[nodiscard]] std::size_t Count() const { return count_; }

 private:
  struct List {
    std::vector<GameObject*> objects;  // removed entries read nullptr until compacted
    std::size_t holes = 0;
    bool unsorted = false;  // an object older than the last one was appended
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  static void Tidy(List& list);

  mutable std::unordered_map<std::string, List, Hash, std::equal_to<>> lists_;
  std::size_t count_ = 0;
};

}  // namespace aq
