#pragma once
// The platform services of the running process: clock, network, links, app control and
// screen settings. Tests swap in doubles and Reset back to the defaults. Main thread only.
#include <memory>

#include "platform/services/app_control.h"
#include "platform/services/clock.h"
#include "platform/services/links.h"
#include "platform/services/network.h"
#include "platform/services/screen_settings.h"

namespace aq {

class Services {
 public:
  /// The defaults: real clock, real network, log-only links.
  Services();
  /// The current engine context's services; the process-wide ones when no context is
  /// installed (created with the defaults on first use).
  [[nodiscard]] static Services& Get();
  /// Fresh defaults for the current services: real clock, real network, log-only links, no quit request, screen
  /// sleep allowed. References taken from the old services die.
  static void Reset();

  [[nodiscard]] Clock& GetClock() { return *clock_; }
  [[nodiscard]] Network& GetNetwork() { return *network_; }
  [[nodiscard]] Links& GetLinks() { return *links_; }
  [[nodiscard]] AppControl& GetApp() { return *app_; }
  [[nodiscard]] ScreenSettings& GetScreen() { return *screen_; }

  /// Replaces a service (null puts the default back) and returns the one now in use.
  /// References to the replaced one die.
  Clock& SetClock(std::unique_ptr<Clock> clock);
  Network& SetNetwork(std::unique_ptr<Network> network);
  Links& SetLinks(std::unique_ptr<Links> links);

 private:
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<Network> network_;
  std::unique_ptr<Links> links_;
  std::unique_ptr<AppControl> app_;
  std::unique_ptr<ScreenSettings> screen_;
};

}  // namespace aq
