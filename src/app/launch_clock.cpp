#include "app/launch_clock.h"

#include <chrono>

#include <fmt/format.h>

#include "platform/core/log.h"

namespace aq {
namespace {

// Set during static initialisation, before main runs; only dynamic loading comes earlier.
const std::chrono::steady_clock::time_point kLaunch = std::chrono::steady_clock::now();
bool firstFrameLogged = false;

}  // namespace

double LaunchClock::MillisecondsSinceLaunch() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kLaunch).count();
}

void LaunchClock::LogFirstFrame(const std::string& what) {
  if (firstFrameLogged) return;
  firstFrameLogged = true;
  Log(fmt::format("{} {:.0f} ms after launch", what, MillisecondsSinceLaunch()));
}

}  // namespace aq
