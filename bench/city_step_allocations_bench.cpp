// Heap allocations per frame at steady state, counted by a replacement of the global
// allocation functions (for this benchmark program only): the city-step workload, and
// behaviours that find by tag and type, send messages, run routines and delayed calls.
// AQ_ALLOC_TRACE=N prints the call stacks of the first N allocations made in measured
// frames, to find where they come from (build with -fno-omit-frame-pointer for clear stacks).
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/city_step/city_workload.h"
#include "platform/core/log.h"
#include "platform/engine.h"

namespace {
std::atomic<long long> g_allocations{0};
std::atomic<bool> g_tracing{false};
std::atomic<int> g_tracesLeft{0};
thread_local bool t_inTrace = false;

void TraceAllocation(std::size_t size) {
  if (t_inTrace || g_tracesLeft.fetch_sub(1) <= 0) return;
  t_inTrace = true;
  void* frames[32];
  const int n = backtrace(frames, 32);
  std::fprintf(stderr, "--- allocation of %zu bytes\n", size);
  backtrace_symbols_fd(frames, n, STDERR_FILENO);
  t_inTrace = false;
}
}  // namespace

// The replacements below pair malloc with free themselves; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_tracing.load(std::memory_order_relaxed)) TraceAllocation(size);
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

// Runs warmup frames to get past start-up, routines and first contacts, then the measured
// frames, and reports their allocations per frame (tracing them when asked).
template <class Frame>
void CountAllocationsPerFrame(benchmark::State& state, int warmup, Frame frame) {
  for (int i = 0; i < warmup; ++i) frame();
  if (const char* trace = std::getenv("AQ_ALLOC_TRACE")) {
    void* warm[1];
    backtrace(warm, 1);  // loads the unwinder before tracing starts
    g_tracesLeft = std::atoi(trace);
    g_tracing = true;
  }
  const long long before = g_allocations.load();
  for (auto _ : state) frame();
  g_tracing = false;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void BM_CityStepAllocationsPerFrame(benchmark::State& state) {
  city::CityWorkload city(static_cast<int>(state.range(0)));
  // Ten seconds: every car has driven round its block once, so the broadphase has made the
  // grid cells its route crosses (a cell keeps its storage once made).
  CountAllocationsPerFrame(state, 600, [&city] { city.Frame(); });
}
BENCHMARK(BM_CityStepAllocationsPerFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

// Every frame: finds by tag (first and all, into a kept buffer) and by type, sends a
// message; a routine waits in seconds and frames; a delayed call with a long name repeats.
class Chatter : public Behaviour {
  AQ_COMPONENT(Chatter)
  int pings = 0;
  int found = 0;
  int repeats = 0;
  int loops = 0;
  void Start() override {
    StartCoroutine(Loop());
    InvokeRepeating("RepeatedWithALongerName", 0.05f, 0.05f);
  }
  void Update() override {
    if (World::Current().FindWithTag("Player")) ++found;
    World::Current().FindGameObjectsWithTag("Enemy", enemies_);
    found += static_cast<int>(enemies_.size());
    if (World::Current().FindObjectOfType<Chatter>() && gameObject()->CompareTag("Enemy")) ++found;
    gameObject()->SendMessage("OnPing");
  }
  void OnPing() { ++pings; }
  void RepeatedWithALongerName() { ++repeats; }
  Routine Loop() {
    while (true) {
      co_await WaitForSeconds(0.1f);
      co_await NextFrame();
      ++loops;
    }
  }

 private:
  std::vector<GameObject*> enemies_;
};
AQ_DEFINE_TYPE(Chatter, Behaviour)
void Chatter::Reflect(TypeBuilder<Chatter>& t) {
  t.Field("pings", &Chatter::pings)
      .Field("found", &Chatter::found)
      .Method("OnPing", &Chatter::OnPing)
      .Method("RepeatedWithALongerName", &Chatter::RepeatedWithALongerName);
}

void BM_ObjectModelAllocationsPerFrame(benchmark::State& state) {
  LogSink::SetEcho(false);
  RegisterType<Chatter>();
  EngineOptions o;
  o.inMemoryStore = true;
  Engine engine(o);
  World& world = engine.world();
  world.CreateGameObject("Player")->SetTag("Player");
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* go = world.CreateGameObject("Chatter");
    go->SetTag(i % 100 == 0 ? "Enemy" : "Building");
    go->AddComponent<Chatter>();
  }
  CountAllocationsPerFrame(state, 120, [&engine] { engine.Frame(1.0f / 60); });
}
BENCHMARK(BM_ObjectModelAllocationsPerFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace aq
