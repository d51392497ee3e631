// Heap allocations per frame of the city-step workload at steady state, counted by a
// replacement of the global allocation functions (for this benchmark program only).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/city_step/city_workload.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// The replacements below pair malloc with free themselves; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace aq {
namespace {

void BM_CityStepAllocationsPerFrame(benchmark::State& state) {
  city::CityWorkload city(static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) city.Frame();  // past start-up, routines and first contacts
  const long long before = g_allocations.load();
  for (auto _ : state) city.Frame();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CityStepAllocationsPerFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace aq
