#include "app/render/software_rasteriser.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace aq {

namespace {

constexpr int kDriverMaxThreads = 16;

// Cores this process may be scheduled on (a taskset or container limit counts).
int UsableCores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
#endif
  return static_cast<int>(std::thread::hardware_concurrency());
}

}  // namespace

int SoftwareRasteriserThreads(int usableCores) {
  if (usableCores < 2) return 0;
  return std::min(2 * usableCores, kDriverMaxThreads);
}

void SuggestSoftwareRasteriserThreads() {
  const int threads = SoftwareRasteriserThreads(UsableCores());
  if (threads > 0) setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

}  // namespace aq
