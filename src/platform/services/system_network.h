#pragma once
// Network reachability from the machine's interfaces: reachable when some interface is
// up and running, is not the loopback and has an IPv4 or IPv6 address. The answer is kept
// for a second: game code asks every frame, and each listing of the interfaces is a round
// trip to the kernel.
#include <chrono>
#include <mutex>
#include <optional>

#include "platform/services/network.h"

namespace aq {

class SystemNetwork final : public Network {
 protected:
  [[nodiscard]] bool QueryReachable() const override;

 private:
  static constexpr std::chrono::seconds kKeepAnswer{1};
  mutable std::mutex mutex_;
  mutable std::optional<bool> answer_;
  mutable std::chrono::steady_clock::time_point answeredAt_;
};

}  // namespace aq
