#pragma once
// Indexes read from the store or from data are checked against their array: outside it
// they read as 0, with one error line that names what was indexed.
#include <cstddef>
#include <string_view>

namespace aq {

/// index when 0 <= index < size, otherwise 0 (and one error line naming what).
std::size_t CheckedIndex(int index, std::size_t size, std::string_view what);

}  // namespace aq
