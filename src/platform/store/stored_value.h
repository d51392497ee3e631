#pragma once
// One typed value of the store: its kind and the field of that kind.
#include <string>

namespace aq {

enum class StoreKind { Int, Float, Text };

struct StoredValue {
  StoreKind kind = StoreKind::Int;
  int i = 0;
  float f = 0.0f;
  std::string s;

  /// Same kind and same value; floats compare by bits, so NaN equals itself and -0 differs from 0.
  [[nodiscard]] bool SameAs(const StoredValue& other) const;
};

}  // namespace aq
