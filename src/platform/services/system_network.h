#pragma once
// Network reachability from the machine's interfaces: reachable when some interface is
// up and running, is not the loopback and has an IPv4 or IPv6 address.
#include "platform/services/network.h"

namespace aq {

class SystemNetwork final : public Network {
 protected:
  [[nodiscard]] bool QueryReachable() const override;
};

}  // namespace aq
