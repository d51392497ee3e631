// Fixed-step cost of jointed ragdolls: N copies of the shooter samples' ragdoll (eleven
// limbs and ten joints each) thrown onto the ragdoll yard's ground, one physics step a frame.
#include <benchmark/benchmark.h>

#include "bench/bench_scene.h"
#include "platform/physics/colliders.h"
#include "platform/scene/scene_system.h"

namespace aq {
namespace {

void BM_RagdollStep(benchmark::State& state) {
  auto engine = StartBenchScene(state, "RagdollYard");
  if (!engine) return;
  World& world = engine->world();
  SceneSystem* scenes = world.GetSystem<SceneSystem>();
  for (int i = 0; i < state.range(0); ++i) {
    const Vector3 at{static_cast<float>(i % 10) * 2.5f - 12, 0, static_cast<float>(i / 10) * 2.5f + 4};
    GameObject* body = scenes->InstantiateTemplate("RagdollBody", at, Math::Euler({0, i * 37.0f, 0}));
    if (!body) {
      state.SkipWithError("RagdollBody cannot be spawned");
      return;
    }
    for (Component* c : body->GetComponents<Component>())
      if (c->Type().name == "SelfDestruct") Destroy(c);  // kept for the whole run
    for (Transform* limb : body->transform()->children())
      if (limb->gameObject()->name == "Chest")
        if (Rigidbody* chest = limb->gameObject()->GetComponent<Rigidbody>()) chest->AddForce({0, 0, 20}, ForceMode::Impulse);
  }
  constexpr float kStep = 0.02f;  // one fixed step a frame
  for (int i = 0; i < 50; ++i) engine->Frame(kStep);  // falling; the steps then measure bodies at rest and tumbling
  for (auto _ : state) engine->Frame(kStep);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RagdollStep)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace aq
