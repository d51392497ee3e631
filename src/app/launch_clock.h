#pragma once
// Time since the process started, for the start-up line that says when the first frame
// was shown (bench/startup measures launches from outside).
#include <string>

namespace aq {

namespace LaunchClock {
/// Milliseconds since the program's static data was set up (just before main).
[[nodiscard]] double MillisecondsSinceLaunch();
/// Logs "<what> <ms> ms after launch" the first time it is called for the process; later calls do nothing.
void LogFirstFrame(const std::string& what);
}  // namespace LaunchClock

}  // namespace aq
