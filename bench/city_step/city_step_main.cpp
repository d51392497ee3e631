// city_step N [FRAMES] [WARMUP]: runs city-N headless for WARMUP frames, times FRAMES more
// and prints "ours city-N frames=F ms_per_frame=X overlaps_sum=Y" on stdout and the other
// checksums as a "# diag" line on stderr.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/city_step/city_workload.h"

namespace {

// Reads argument i as a whole number, or gives fallback when it is absent; bad input ends the
// program with status 2.
int Arg(int argc, char** argv, int i, int fallback) {
  if (argc <= i) return fallback;
  char* end = nullptr;
  const long v = std::strtol(argv[i], &end, 10);
  // An empty string leaves end at the start and "12x" leaves it at the x, so both are refused. A
  // number too big for long comes back as the largest or smallest long and fails the range test.
  if (end == argv[i] || *end != '\0' || v < 0 || v > 1000000) {
    std::fprintf(stderr, "city_step: argument %d must be a whole number from 0 to 1000000, got '%s'\n", i, argv[i]);
    std::exit(2);
  }
  return static_cast<int>(v);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 4 || (argc > 1 && std::string(argv[1]) == "--help")) {
    std::fprintf(stderr, "usage: city_step N [FRAMES] [WARMUP]   (defaults 1000 3000 60)\n");
    // Asking for help is a success; too many arguments is a usage error.
    return argc > 4 ? 2 : 0;
  }
  const int n = Arg(argc, argv, 1, 1000);
  const int frames = Arg(argc, argv, 2, 3000);
  const int warmup = Arg(argc, argv, 3, 60);
  // Arg lets 0 through because WARMUP may be 0, but the frame time is divided by FRAMES and a city
  // needs a building.
  if (n < 1 || frames < 1) {
    std::fprintf(stderr, "city_step: N and FRAMES must be at least 1\n");
    return 2;
  }

  aq::city::CityWorkload city(n);
  for (int i = 0; i < warmup; ++i) city.Frame();
  // Read before the clock starts, so that the ticks of the warm-up can be taken off the total
  // later.
  const int ticksBefore = city.Checksums().physicsTicks;
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) city.Frame();
  const auto t1 = std::chrono::steady_clock::now();
  const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count() / frames;

  // Apart from physics_ticks_timed, the checksums cover warm-up and timed frames together, so two
  // runs compare only when N, FRAMES and WARMUP all match.
  const aq::city::CityChecksums c = city.Checksums();
  std::printf("ours city-%d frames=%d ms_per_frame=%.4f overlaps_sum=%d\n", n, frames, ms, c.overlapsSum);
  // Flushed first so that the result line comes before the diagnostics when both streams go to one
  // place.
  std::fflush(stdout);
  std::fprintf(stderr,
               "# diag %s frames_total=%d physics_ticks_total=%d physics_ticks_timed=%d overlap_queries=%d "
               "ray_hits=%d turret_acquisitions=%d person_flee_ticks=%d car_blocked_ticks=%d car_max_lag=%.4f\n",
               city.Counts().c_str(), warmup + frames, c.physicsTicks, c.physicsTicks - ticksBefore, c.overlapQueries,
               c.rayHits, c.turretAcquisitions, c.personFleeTicks, c.carBlockedTicks, static_cast<double>(c.carMaxLag));
  return 0;
}
