/*
 * Checks how many threads a software rasteriser is given, how it is recognised by its renderer
 * name, and which core each of its threads is assigned. Those three are plain functions tested
 * from tables. On Linux a last test creates a real context, walks the process's threads in /proc
 * and compares each rasteriser thread's affinity and priority with what those functions promise.
 * It skips itself where the machine or the driver gives it nothing to check.
 */
#include "app/render/software_rasteriser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/render/gl_context.h"
#include "offscreen_fixture.h"

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#endif

namespace aq {
namespace {

TEST(SoftwareRasteriser, TwiceTheCoresUpToTheDriversLimit) {
  // The count is doubled and capped at 16, so 3 cores give 6 and 15 give 16 rather than 30. One
  // core, or an unknown count of 0 or less, gives 0.
  const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {1, 0}, {2, 4}, {3, 6}, {8, 16}, {15, 16}, {64, 16}};
  for (auto [cores, threads] : cases) EXPECT_EQ(SoftwareRasteriserThreads(cores), threads) << cores << " cores";
}

TEST(SoftwareRasteriser, KnownByTheRendererName) {
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true}, {"softpipe", true}, {"Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620", false},  {"AMD Radeon RX 6600", false}, {"", false},
  };
  for (auto [renderer, software] : cases) EXPECT_EQ(IsSoftwareRasteriser(renderer), software) << renderer;
}

// The number in the name, modulo the core count, indexes the list: thread 3 of three cores wraps
// to entry 0, and thread 2 gets entry 2, which is core 5. A suffix that is missing, not all digits
// or too large for an int gives no core.
TEST(SoftwareRasteriser, ThreadsTakeTheCoresInTurn) {
  const std::vector<int> cores = {0, 1, 5};
  const struct {
    const char* name;
    std::optional<int> core;
  } cases[] = {
      {"llvmpipe-0", 0},  {"llvmpipe-1", 1},    {"llvmpipe-2", 5},         {"llvmpipe-3", 0},
      {"llvmpipe-15", 0}, {"llvmpipe-", {}},    {"llvmpipe-x", {}},        {"llvmpipe-1a", {}},
      {"llvmpipe--1", {}}, {"apequake", {}},    {"llvmpipe-99999999999", {}}, {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(RasteriserThreadCore(c.name, cores), c.core) << c.name;
  EXPECT_EQ(RasteriserThreadCore("llvmpipe-0", {}), std::nullopt) << "no cores";
}

#if defined(__linux__)
// Under the software rasteriser, each of its threads runs on one core the process may use,
// a little below normal priority.
TEST(SoftwareRasteriser, ContextPinsEachRasteriserThreadToOneUsableCore) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
  if (CPU_COUNT(&allowed) < 2) GTEST_SKIP() << "one usable core: nothing to spread";
  // This has to come before the context is created, because llvmpipe reads LP_NUM_THREADS when it
  // sets up its threads.
  if (!SuggestSoftwareRasteriserThreads()) GTEST_SKIP() << "LP_NUM_THREADS is the user's: the rasteriser is theirs to tune";
  std::string error;
  auto context = GlContext::Create(OffscreenOptions(32, 32), error);
  ASSERT_TRUE(context) << error;
  PinLoadedGlDriver();
  if (context->Description().find("llvmpipe") == std::string::npos) GTEST_SKIP() << context->Description();

  const int callerNice = getpriority(PRIO_PROCESS, 0);
  int seen = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    // With a single core in the list every valid index maps to it, so this is purely a test of the
    // thread's name.
    if (!RasteriserThreadCore(name, std::vector<int>{0})) continue;
    ++seen;
    cpu_set_t set;
    CPU_ZERO(&set);
    const int tid = std::stoi(task.path().filename().string());
    ASSERT_EQ(sched_getaffinity(tid, sizeof(set), &set), 0);
    EXPECT_EQ(CPU_COUNT(&set), 1) << name;
    // Linux niceness stops at 19, so the expected value is capped there when the caller already
    // runs at a low priority.
    EXPECT_EQ(getpriority(PRIO_PROCESS, static_cast<id_t>(tid)), std::min(callerNice + kRasteriserNice, 19)) << name;
    for (int c = 0; c < CPU_SETSIZE; ++c) {
      if (CPU_ISSET(c, &set)) {
        EXPECT_TRUE(CPU_ISSET(c, &allowed)) << name << " on core " << c;
      }
    }
  }
  // Without this, a run in which no thread name matched would pass with nothing checked.
  EXPECT_GT(seen, 0) << "the driver's threads are named as expected";
}
#endif

}  // namespace
}  // namespace aq
