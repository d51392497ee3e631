#pragma once
// Base of everything the engine hands out handles to (game objects and components).
// Each live object owns a slot in a process-wide table; a handle is the slot index plus
// the slot's generation, so a handle to a deleted object can never reach freed memory.
#include <cstdint>
#include <string>

namespace aq {

struct Handle {
  std::uint32_t index = 0;  // 0 is the empty handle
  std::uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
  explicit operator bool() const { return index != 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  [[nodiscard]] Handle GetHandle() const { return handle_; }
  /// Unique id for the lifetime of the process (slot index and generation).
  [[nodiscard]] std::uint64_t InstanceId() const {
    return (static_cast<std::uint64_t>(handle_.generation) << 32) | handle_.index;
  }

  /// The live object behind a handle, or nullptr when it was deleted.
  static Object* Lookup(Handle h);
  /// The live object with the given instance id, or nullptr.
  static Object* LookupId(std::uint64_t id) {
    return Lookup({static_cast<std::uint32_t>(id & 0xffffffffu), static_cast<std::uint32_t>(id >> 32)});
  }

 private:
  Handle handle_;
};

}  // namespace aq
