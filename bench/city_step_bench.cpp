// One frame of the city-step workload (see bench/city_step/README.md) through the engine's
// ordinary components, for N = 1000, 3000 and 10000 buildings.
#include <benchmark/benchmark.h>

#include "bench/city_step/city_workload.h"

namespace aq {
namespace {

void BM_CityStepFrame(benchmark::State& state) {
  city::CityWorkload city(static_cast<int>(state.range(0)));
  for (int i = 0; i < 60; ++i) city.Frame();
  for (auto _ : state) city.Frame();
  const city::CityChecksums c = city.Checksums();
  state.counters["ray_hits_per_frame"] = benchmark::Counter(c.rayHits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CityStepFrame)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace aq
