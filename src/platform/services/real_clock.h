#pragma once
// The machine's clock.
#include "platform/services/clock.h"

namespace aq {

class RealClock final : public Clock {
 protected:
  [[nodiscard]] TimePoint Now() const override;
};

}  // namespace aq
