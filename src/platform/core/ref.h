#pragma once
// Ref<T>: a weak handle to a game object or component. It reads empty once the object
// has been destroyed, so holding one across frames is always safe.
#include <type_traits>

#include "platform/core/object.h"

namespace aq {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : handle_(p ? static_cast<const Object*>(p)->GetHandle() : Handle{}) {}
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : handle_(other.GetHandle()) {}

  /// The object, or nullptr when empty or destroyed.
  [[nodiscard]] T* Get() const {
    // The handle was made from a T (or a subclass), and a live slot with the same
    // generation is that very object, so the cast is exact.
    return static_cast<T*>(Object::Lookup(handle_));
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  [[nodiscard]] bool IsEmpty() const { return Get() == nullptr; }
  [[nodiscard]] Handle GetHandle() const { return handle_; }
  void Reset() { handle_ = {}; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  template <class U>
  friend class Ref;
  Handle handle_;
};

/// Ref<To> to the same object when it is a To, else empty.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& r) {
  return Ref<To>(dynamic_cast<To*>(r.Get()));
}

}  // namespace aq
