#pragma once
// Notification: a list of listeners that a package calls on the main thread. Each
// listener is registered under an owner key and removed by it, so a component can take
// back exactly what it registered.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace aq {

template <class... Args>
class Notification {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a listener for owner (an owner may hold several).
  void Add(const void* owner, Listener listener) { listeners_.push_back({owner, std::move(listener)}); }
  /// Removes every listener of owner.
  void Remove(const void* owner) {
    std::erase_if(listeners_, [owner](const Entry& e) { return e.owner == owner; });
  }
  /// Calls the listeners in the order they were added; a listener may add or remove
  /// listeners while this runs (the call walks a copy).
  void Raise(Args... args) const {
    const std::vector<Entry> copy = listeners_;
    for (const Entry& e : copy)
      if (e.listener) e.listener(args...);
  }
  [[nodiscard]] std::size_t Count() const { return listeners_.size(); }

 private:
  struct Entry {
    const void* owner;
    Listener listener;
  };
  std::vector<Entry> listeners_;
};

}  // namespace aq
