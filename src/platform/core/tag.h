#pragma once
// A game object's tag: a string that counts its changes, so a world can keep the objects
// of a tag listed and find them without looking at every object.
#include <atomic>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace aq {

class Tag {
 public:
  Tag() = default;
  explicit Tag(std::string value) : value_(std::move(value)) {}
  Tag(const Tag& other) : value_(other.value_) {}
  Tag& operator=(const Tag& other) { return *this = std::string_view(other.value_); }
  Tag& operator=(std::string_view value) {
    if (value_ != value) {
      value_ = value;
      writes_.fetch_add(1, std::memory_order_relaxed);
    }
    return *this;
  }

  [[nodiscard]] const std::string& str() const { return value_; }
  [[nodiscard]] const char* c_str() const { return value_.c_str(); }
  operator const std::string&() const { return value_; }  // NOLINT: a tag reads as its text
  friend bool operator==(const Tag& a, std::string_view b) { return a.value_ == b; }
  friend std::ostream& operator<<(std::ostream& out, const Tag& t) { return out << t.value_; }

  /// Changes made to any tag so far; a list of tagged objects is current while this stays.
  [[nodiscard]] static std::uint64_t Writes() { return writes_.load(std::memory_order_relaxed); }

 private:
  std::string value_;
  static inline std::atomic<std::uint64_t> writes_{0};
};

}  // namespace aq
