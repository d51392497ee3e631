/*
 * Range check for indexes, testing for negatives before the cast, which would turn -1 into a huge
 * size.
 */
#include "frontend/checked_index.h"

#include <string>

#include "platform/core/log.h"

namespace aq {

std::size_t CheckedIndex(int index, std::size_t size, std::string_view what) {
  if (index >= 0 && static_cast<std::size_t>(index) < size) return static_cast<std::size_t>(index);
  LogError(std::string(what) + ": index " + std::to_string(index) + " is outside 0.." +
           std::to_string(static_cast<long long>(size) - 1) + "; using 0");
  // For size 0 this is no valid index either, so callers need a non-empty array.
  return 0;
}

}  // namespace aq
