/*
 * Folds bytes into a running 64-bit state and counts their total length, which Value mixes
 * together without changing either, so more can be added afterwards.
 */
#include "platform/core/content_hash.h"

#include <cstring>

namespace aq {
namespace {

constexpr std::uint64_t kPrime = 0x100000001B3ull * 0x9E3779B1ull | 1u;

std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return h;
}

}  // namespace

ContentHash& ContentHash::Add(std::span<const std::byte> bytes) {
  // Eight bytes at a time: a cache file of a few megabytes is checked in about a millisecond.
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word = 0;
    // The copy allows unaligned input and takes the machine's own byte order.
    std::memcpy(&word, bytes.data() + i, 8);
    state_ = (state_ ^ word) * kPrime;
    state_ ^= state_ >> 29;
  }
  // The last 0 to 7 bytes go in singly, so how bytes are split over calls matters: 8 at once is
  // one word step, 3 and then 5 are eight byte steps.
  for (; i < bytes.size(); ++i) state_ = (state_ ^ static_cast<std::uint64_t>(bytes[i])) * kPrime;
  length_ += bytes.size();
  return *this;
}

ContentHash& ContentHash::Add(std::string_view text) {
  Add(std::as_bytes(std::span(text.data(), text.size())));
  return Add(static_cast<std::uint64_t>(text.size()));
}

ContentHash& ContentHash::Add(std::uint64_t number) {
  std::byte bytes[8];
  std::memcpy(bytes, &number, 8);
  return Add(std::span<const std::byte>(bytes, 8));
}

std::uint64_t ContentHash::Value() const { return Mix(state_ ^ Mix(length_)); }

std::uint64_t ContentHash::Of(std::span<const std::byte> bytes) { return ContentHash().Add(bytes).Value(); }

}  // namespace aq
