/*
 * Decides whether the network is reachable by walking the system's interface list, and keeps the
 * result under a mutex so calls within kKeepAnswer share one listing.
 */
#include "platform/services/system_network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fmt/format.h>

#include "platform/core/log.h"

namespace aq {
namespace {

struct IfAddrsDeleter {
  void operator()(ifaddrs* list) const { freeifaddrs(list); }
};

// The interfaces listed: some up, running, not the loopback, with an address.
bool ListReachable() {
  ifaddrs* raw = nullptr;
  if (getifaddrs(&raw) != 0) {
    LogError(fmt::format("network: cannot list the interfaces ({}); taking the network as unreachable",
                         std::strerror(errno)));
    return false;
  }
  const std::unique_ptr<ifaddrs, IfAddrsDeleter> list(raw);
  constexpr unsigned kWanted = IFF_UP | IFF_RUNNING;
  for (const ifaddrs* a = list.get(); a != nullptr; a = a->ifa_next) {
    // getifaddrs leaves ifa_addr null for an interface without an address, and the family read
    // below would dereference it.
    if (a->ifa_addr == nullptr) continue;
    if ((a->ifa_flags & kWanted) != kWanted || (a->ifa_flags & IFF_LOOPBACK) != 0) continue;
    const int family = a->ifa_addr->sa_family;
    if (family == AF_INET || family == AF_INET6) return true;
  }
  return false;
}

}  // namespace

bool SystemNetwork::QueryReachable() const {
  const std::lock_guard lock(mutex_);
  // Read under the lock, so now is never earlier than the answeredAt_ another thread stored.
  const auto now = std::chrono::steady_clock::now();
  if (!answer_ || now - answeredAt_ >= kKeepAnswer) {
    // A failed listing is kept as false too, which limits its error line to one per kKeepAnswer.
    answer_ = ListReachable();
    answeredAt_ = now;
  }
  return *answer_;
}

}  // namespace aq
