#pragma once
// A fingerprint of where a run ended: the stored progress and the scene tree (names,
// active flags, transforms rounded to a hundredth), so a replay can show it ended in the
// same state as its recording.
#include <cstdint>
#include <string>

namespace aq {

class World;

/// 64-bit FNV-1a hash of the stored keys and of the active and keep-alive scenes.
[[nodiscard]] std::uint64_t StateHash(const World& world);
/// The hash as 16 hex digits.
[[nodiscard]] std::string StateHashText(const World& world);

}  // namespace aq
