/*
 * Compares two stored values by kind first, then by that kind's field alone, so leftovers in the
 * other fields never count.
 */
#include "platform/store/stored_value.h"

#include <bit>
#include <cstdint>

namespace aq {

bool StoredValue::SameAs(const StoredValue& other) const {
  if (kind != other.kind) return false;
  switch (kind) {
    case StoreKind::Int:
      return i == other.i;
    case StoreKind::Float:
      return std::bit_cast<std::uint32_t>(f) == std::bit_cast<std::uint32_t>(other.f);
    case StoreKind::Text:
      return s == other.s;
  }
  // Reached only when kind holds none of the three enumerators.
  return false;
}

}  // namespace aq
