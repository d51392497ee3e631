#pragma once
// When a list that leaves holes on removal is worth compacting: once its holes are a
// quarter of it, so each removal costs O(1) amortised and a walk meets few holes.
#include <cstddef>

namespace aq {

[[nodiscard]] constexpr bool WorthCompacting(std::size_t holes, std::size_t size) {
  return holes >= 32 && holes * 4 >= size;
}

}  // namespace aq
