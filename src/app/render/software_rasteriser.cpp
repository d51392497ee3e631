/*
 * Chooses a thread count from the cores the process may run on, then finds the driver's threads
 * and pins them. The two steps share no data: SuggestSoftwareRasteriserThreads leaves its count in
 * the environment for the driver to read, and SpreadSoftwareRasteriserThreads later recognises the
 * started threads by name under /proc/self/task. Off Linux the pinning compiles away and the count
 * rests on hardware_concurrency.
 */
#include "app/render/software_rasteriser.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#endif

namespace aq {

namespace {

constexpr int kDriverMaxThreads = 16;
constexpr std::string_view kThreadPrefix = "llvmpipe-";
constexpr int kLowestPriority = 19;

// Cores the calling thread may be scheduled on (a taskset or container limit counts);
// empty where that cannot be told.
std::vector<int> AllowedCores() {
  std::vector<int> cores;
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return cores;
  for (int c = 0; c < CPU_SETSIZE; ++c) {
    if (CPU_ISSET(c, &set)) cores.push_back(c);
  }
#endif
  return cores;
}

int UsableCores() {
  const std::vector<int> cores = AllowedCores();
  // hardware_concurrency may return 0 for unknown, which SoftwareRasteriserThreads treats like a
  // single core.
  return !cores.empty() ? static_cast<int>(cores.size()) : static_cast<int>(std::thread::hardware_concurrency());
}

}  // namespace

bool IsSoftwareRasteriser(std::string_view glRenderer) {
  for (std::string_view name : {"llvmpipe", "softpipe", "Software Rasterizer"}) {
    if (glRenderer.find(name) != std::string_view::npos) return true;
  }
  return false;
}

int SoftwareRasteriserThreads(int usableCores) {
  if (usableCores < 2) return 0;
  // 4 cores give 8 threads; 12 would give 24 and are held to 16.
  return std::min(2 * usableCores, kDriverMaxThreads);
}

bool SuggestSoftwareRasteriserThreads() {
  // Remembered across calls, because a second call finds the variable set by the first and could
  // not tell it from the user's.
  static bool ours = false;
  const int threads = SoftwareRasteriserThreads(UsableCores());
  if (threads > 0 && std::getenv("LP_NUM_THREADS") == nullptr) {
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
    ours = true;
  }
  return ours;
}

std::optional<int> RasteriserThreadCore(std::string_view threadName, std::span<const int> cores) {
  if (cores.empty() || !threadName.starts_with(kThreadPrefix)) return std::nullopt;
  const std::string_view digits = threadName.substr(kThreadPrefix.size());
  unsigned index = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // The whole suffix must be a number: "llvmpipe-3" passes, "llvmpipe-3x" does not.
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  // With cores {0, 2}, thread 3 takes entry 3 % 2 = 1, which is core 2.
  return cores[index % cores.size()];
}

int SpreadSoftwareRasteriserThreads() {
  int pinned = 0;
#if defined(__linux__)
  const std::vector<int> cores = AllowedCores();
  if (cores.size() < 2) return 0;
  // Priorities relative to the calling thread's, so a game started under nice keeps them apart.
  const int nice = std::min(getpriority(PRIO_PROCESS, 0) + kRasteriserNice, kLowestPriority);
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    std::string name;
    // getline drops the newline that ends comm; left in, it would fail the digits check.
    std::getline(std::ifstream(task.path() / "comm"), name);
    const std::optional<int> core = RasteriserThreadCore(name, cores);
    if (!core) continue;
    const std::string tid = task.path().filename().string();
    int id = 0;
    if (std::from_chars(tid.data(), tid.data() + tid.size(), id).ec != std::errc()) continue;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(*core, &one);
    if (sched_setaffinity(id, sizeof(one), &one) == 0) ++pinned;
    setpriority(PRIO_PROCESS, static_cast<id_t>(id), nice);
  }
#endif
  return pinned;
}

}  // namespace aq
