/*
 * Owns one set of platform services and finds the set in use. Get prefers the engine context's set
 * over a static one; the setters turn null into a default, so none of them leaves an empty pointer
 * behind.
 */
#include "platform/services/services.h"

#include <utility>

#include "platform/core/engine_context.h"
#include "platform/services/real_clock.h"
#include "platform/services/system_links.h"
#include "platform/services/system_network.h"

namespace aq {

Services::Services()
    : clock_(std::make_unique<RealClock>()),
      network_(std::make_unique<SystemNetwork>()),
      links_(std::make_unique<SystemLinks>(LinkMode::LogOnly)),
      app_(std::make_unique<AppControl>()),
      screen_(std::make_unique<ScreenSettings>()) {}

Services& Services::Get() {
  if (EngineContext* ctx = CurrentContext(); ctx && ctx->services) return *ctx->services;
  static Services services;
  return services;
}

// Moves new members into the existing object, so a reference to the Services itself stays valid.
void Services::Reset() { Get() = Services(); }

Clock& Services::SetClock(std::unique_ptr<Clock> clock) {
  clock_ = clock ? std::move(clock) : std::make_unique<RealClock>();
  return *clock_;
}

Network& Services::SetNetwork(std::unique_ptr<Network> network) {
  network_ = network ? std::move(network) : std::make_unique<SystemNetwork>();
  return *network_;
}

Links& Services::SetLinks(std::unique_ptr<Links> links) {
  links_ = links ? std::move(links) : std::make_unique<SystemLinks>(LinkMode::LogOnly);
  return *links_;
}

}  // namespace aq
