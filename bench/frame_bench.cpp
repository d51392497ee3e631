// Frame cost of the object model: behaviours with an update and a running routine, and
// the churn of spawning and destroying objects.
#include <benchmark/benchmark.h>

#include "platform/core/log.h"
#include "platform/engine.h"

namespace aq {
namespace {

// A small load per object: one addition in each update, and a routine that spends most frames
// suspended and resumes after each 0.1 s wait.
class Spinner : public Behaviour {
  AQ_COMPONENT(Spinner)
  float angle = 0;
  int ticks = 0;
  void Start() override { StartCoroutine(Loop()); }
  void Update() override { angle += 90.0f * 0.016f; }
  Routine Loop() {
    while (true) {
      co_await WaitForSeconds(0.1f);
      ++ticks;
    }
  }
};
AQ_DEFINE_TYPE(Spinner, Behaviour)
void Spinner::Reflect(TypeBuilder<Spinner>& t) { t.Field("angle", &Spinner::angle).Field("ticks", &Spinner::ticks); }

// Each benchmark run gets its own engine, so objects left from one run do not weigh on the next.
std::unique_ptr<Engine> MakeEngine() {
  LogSink::SetEcho(false);
  RegisterType<Spinner>();
  EngineOptions o;
  o.inMemoryStore = true;
  return std::make_unique<Engine>(o);
}

void BM_FrameWithBehaviours(benchmark::State& state) {
  auto engine = MakeEngine();
  for (int i = 0; i < state.range(0); ++i) engine->world().CreateGameObject("s")->AddComponent<Spinner>();
  // One untimed frame keeps the one-off work of the first frame out of the measurement.
  engine->Frame(1.0f / 60);
  for (auto _ : state) engine->Frame(1.0f / 60);
  // An item is one behaviour for one frame, so the rates at 1000, 10000 and 100000 objects can be
  // compared directly.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The prefab is itself a live object with three children, so a copy of its hierarchy is four
// objects, one of them with a Spinner.
void BM_InstantiateDestroyChurn(benchmark::State& state) {
  auto engine = MakeEngine();
  GameObject* prefab = engine->world().CreateGameObject("prefab");
  prefab->AddComponent<Spinner>();
  for (int c = 0; c < 3; ++c) engine->world().CreateGameObject("child")->transform()->SetParent(prefab->transform());
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) Destroy(Instantiate(prefab, {0, 0, 0}, Math::Identity()));
    // The frame is inside the timed loop, so work that the 100 spawned and destroyed copies leave
    // for it counts as churn.
    engine->Frame(1.0f / 60);
  }
  // Counts copies of the whole hierarchy, not single objects.
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_InstantiateDestroyChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace aq
