#pragma once
// A fast 64-bit fingerprint of bytes, for telling whether stored data is what was written
// (not for security: anyone who can write the data can match it).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace aq {

class ContentHash {
 public:
  /// Adds bytes; the same sequence of Add calls always gives the same Value.
  ContentHash& Add(std::span<const std::byte> bytes);
  /// Adds the text's bytes and its length, so "ab","c" and "a","bc" differ.
  ContentHash& Add(std::string_view text);
  ContentHash& Add(std::uint64_t number);
  /// The fingerprint of everything added so far.
  [[nodiscard]] std::uint64_t Value() const;

  /// Fingerprint of one block of bytes.
  [[nodiscard]] static std::uint64_t Of(std::span<const std::byte> bytes);

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
  std::uint64_t length_ = 0;
};

}  // namespace aq
