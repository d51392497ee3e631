// Fixed-step cost of the physics world in a city: 2,000 static building boxes on a
// street grid, 200 moving bodies (150 dynamic, kicked now and then so they never
// settle, and 50 kinematic cars driven round the blocks) and 50 ray casts per step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/physics/physics_world.h"

namespace aq {
namespace {

constexpr float kStep = 0.02f;
constexpr int kBuildingsX = 50, kBuildingsZ = 40;  // 2,000 blocks
constexpr float kBlock = 12.0f;                    // grid pitch; streets run between the blocks
constexpr int kDynamic = 150, kKinematic = 50, kRays = 50;

// Small deterministic generator so every run measures the same scene.
class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : state_(seed) {}
  float Next01() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 16777216.0f;
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }

 private:
  std::uint32_t state_;
};

// A street centre line position between blocks i and i + 1.
float Street(int i) { return (static_cast<float>(i) + 0.5f) * kBlock; }

class City {
 public:
  City() : rng_(12345) {
    BodyDesc ground;
    ground.userKey = 1;
    ground.shape.size = {kBuildingsX * kBlock + 100, 1, kBuildingsZ * kBlock + 100};
    ground.position = {kBuildingsX * kBlock * 0.5f, -0.5f, kBuildingsZ * kBlock * 0.5f};
    keep_.push_back(world.Add(ground));

    std::uint64_t key = 100;
    for (int x = 0; x < kBuildingsX; ++x) {
      for (int z = 0; z < kBuildingsZ; ++z) {
        BodyDesc b;
        b.userKey = key++;
        const float h = rng_.Range(6, 40);
        b.shape.size = {rng_.Range(6, 9), h, rng_.Range(6, 9)};
        b.position = {x * kBlock, h * 0.5f, z * kBlock};
        b.rotation = Math::Euler({0, rng_.Range(-10, 10), 0});
        b.layer = 1;
        keep_.push_back(world.Add(b));
      }
    }
    for (int i = 0; i < kDynamic; ++i) {
      BodyDesc d;
      d.userKey = key++;
      d.dynamic = true;
      d.mass = rng_.Range(0.5f, 5);
      d.shape.kind = static_cast<ShapeKind>(i % 3);
      d.shape.size = {1, 1, 1};
      d.shape.radius = 0.4f;
      d.shape.height = 1.6f;
      d.material.bounciness = 0.3f;
      d.position = {Street(i % (kBuildingsX - 1)), rng_.Range(1, 6), Street(i % (kBuildingsZ - 1))};
      dynamic_.push_back(world.Add(d));
    }
    for (int i = 0; i < kKinematic; ++i) {
      BodyDesc d;
      d.userKey = key++;
      d.dynamic = true;
      d.kinematic = true;
      d.shape.size = {2, 1.5f, 4};
      d.position = CarPosition(i, 0);
      cars_.push_back(world.Add(d));
    }
    for (int i = 0; i < 50; ++i) StepOnce();
  }

  void StepOnce() {
    // Kick a few dynamic bodies each step, so each is kicked about once a second.
    for (int i = 0; i < 3; ++i) {
      const BodyId id = dynamic_[kick_++ % dynamic_.size()];
      world.AddForce(id, {rng_.Range(-4, 4), rng_.Range(3, 6), rng_.Range(-4, 4)}, ForceMode::VelocityChange);
    }
    ++tick_;
    for (std::size_t i = 0; i < cars_.size(); ++i) {
      world.SetTransform(cars_[i], CarPosition(static_cast<int>(i), tick_), Math::Identity());
    }
    world.Step(kStep);
  }

  // Rays from street level in every direction, as line-of-sight and ground checks do.
  int CastRays() {
    int hits = 0;
    for (int i = 0; i < kRays; ++i) {
      const Vector3 origin{rng_.Range(0, kBuildingsX * kBlock), rng_.Range(0.5f, 20), rng_.Range(0, kBuildingsZ * kBlock)};
      const Vector3 dir{rng_.Range(-1, 1), rng_.Range(-0.5f, 0.2f), rng_.Range(-1, 1)};
      if (world.Raycast(origin, dir, 100)) ++hits;
    }
    return hits;
  }

  PhysicsWorld world;

 private:
  // Cars run along the z streets, back and forth over 200 units.
  static Vector3 CarPosition(int i, int tick) {
    const float t = static_cast<float>(tick) * kStep * 8.0f + static_cast<float>(i) * 17.0f;
    const float along = std::fmod(t, 400.0f);
    const float z = along < 200 ? along : 400 - along;
    return {Street(i % (kBuildingsX - 1)), 0.8f, 20 + z};
  }

  Lcg rng_;
  std::vector<BodyId> keep_, dynamic_, cars_;
  std::size_t kick_ = 0;
  int tick_ = 0;
};

void BM_CityStepWithRays(benchmark::State& state) {
  City city;
  int hits = 0;
  for (auto _ : state) {
    city.StepOnce();
    hits += city.CastRays();
    benchmark::DoNotOptimize(city.world.ContactsBegun().data());
  }
  state.counters["ray_hit_rate"] = benchmark::Counter(static_cast<double>(hits) / (kRays * state.iterations()));
}
BENCHMARK(BM_CityStepWithRays)->Unit(benchmark::kMicrosecond);

void BM_CityStepOnly(benchmark::State& state) {
  City city;
  for (auto _ : state) city.StepOnce();
}
BENCHMARK(BM_CityStepOnly)->Unit(benchmark::kMicrosecond);

void BM_CityFiftyRays(benchmark::State& state) {
  City city;
  for (auto _ : state) benchmark::DoNotOptimize(city.CastRays());
}
BENCHMARK(BM_CityFiftyRays)->Unit(benchmark::kMicrosecond);

// Fifty capsule characters walking the streets under gravity, some into buildings.
class Walkers {
 public:
  explicit Walkers(PhysicsWorld& world) : world_(world) {
    for (int i = 0; i < 50; ++i) {
      CharacterDesc c;
      c.userKey = 900000 + static_cast<std::uint64_t>(i);
      c.center = {0, 1, 0};
      c.position = {Street(i % (kBuildingsX - 1)) + 2, 0.1f, Street(i % (kBuildingsZ - 1))};
      ids_.push_back(world.AddCharacter(c));
    }
  }

  void Move() {
    ++tick_;
    for (std::size_t i = 0; i < ids_.size(); ++i) {
      const float a = static_cast<float>(tick_) * 0.01f + static_cast<float>(i);
      benchmark::DoNotOptimize(world_.MoveCharacter(ids_[i], {std::cos(a) * 0.1f, -0.2f, std::sin(a) * 0.1f}));
    }
  }

 private:
  PhysicsWorld& world_;
  std::vector<BodyId> ids_;
  int tick_ = 0;
};

void BM_CityStepWithCharacters(benchmark::State& state) {
  City city;
  Walkers walkers(city.world);
  for (auto _ : state) {
    walkers.Move();
    city.StepOnce();
  }
}
BENCHMARK(BM_CityStepWithCharacters)->Unit(benchmark::kMicrosecond);

void BM_CityFiftyCharacterMoves(benchmark::State& state) {
  City city;
  Walkers walkers(city.world);
  for (auto _ : state) walkers.Move();
}
BENCHMARK(BM_CityFiftyCharacterMoves)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace aq
