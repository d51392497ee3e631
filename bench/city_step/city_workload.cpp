#include "bench/city_step/city_workload.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "bench/city_step/city_agents.h"
#include "platform/core/log.h"
#include "platform/physics/colliders.h"

namespace aq::city {
namespace {

constexpr float kSpacing = 14.0f;   // grid pitch of building centres
constexpr float kHover = 0.05f;     // moving bodies float this far above the ground
constexpr float kSidewalk = 5.0f;   // people, soldiers and turrets stand this far from a centre

int Side(int n) { return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))); }

Vector3 BuildingCentre(int i, int side) {
  const float off = static_cast<float>(side - 1) * kSpacing * 0.5f;
  return {static_cast<float>(i % side) * kSpacing - off, 0, static_cast<float>(i / side) * kSpacing - off};
}

GameObject* Make(World& world, const char* name, const char* tag, Vector3 position) {
  GameObject* go = world.CreateGameObject(name);
  go->SetTag(tag);
  go->transform()->SetPosition(position);
  return go;
}

// Upright capsule of radius 0.4 and total height 1.8 (the mover's own shape).
void AddCapsuleMover(GameObject* go) {
  auto* cc = go->AddComponent<CharacterController>();
  cc->radius = 0.4f;
  cc->height = 1.8f;
  cc->stepOffset = 0;
  cc->skinWidth = 0.01f;
}

}  // namespace

CityWorkload::CityWorkload(int n) : n_(std::max(1, n)) {
  LogSink::SetEcho(false);
  RegisterCityAgents();
  EngineOptions o;
  o.inMemoryStore = true;
  engine_ = std::make_unique<Engine>(o);
  Build();
}

CityWorkload::~CityWorkload() = default;

void CityWorkload::Build() {
  World& world = engine_->world();
  const int side = Side(n_);

  // Every collider gets its size before its object is enabled, so its body is built once,
  // at that size (a size written later does not reach a built body).
  GameObject* ground = Make(world, "Ground", "Untagged", {0, -1, 0});
  ground->SetActive(false);
  ground->AddComponent<BoxCollider>()->size = {2000, 2, 2000};
  ground->SetActive(true);

  for (int i = 0; i < n_; ++i) {
    const float h = static_cast<float>(10 + (i * 7919) % 31);
    GameObject* b = Make(world, "Building", "Building", BuildingCentre(i, side) + Vector3(0, h * 0.5f, 0));
    b->SetActive(false);
    b->AddComponent<BoxCollider>()->size = {8, h, 8};
    b->SetActive(true);
    ++buildings_;
  }

  // The player goes first so every agent sees this tick's player position.
  GameObject* player = Make(world, "Player", "Player", {50, 0.95f, 0});
  player->SetActive(false);
  auto* capsule = player->AddComponent<CapsuleCollider>();
  capsule->radius = 0.4f;
  capsule->height = 1.8f;
  auto* playerBody = player->AddComponent<Rigidbody>();
  playerBody->isKinematic = true;
  playerBody->useGravity = false;
  player_ = player->AddComponent<CityPlayer>();
  player->SetActive(true);

  std::vector<int> blocks;  // even row and even column, so no two loops share a street
  for (int i = 0; i < n_; ++i)
    if ((i / side) % 2 == 0 && (i % side) % 2 == 0) blocks.push_back(i);
  const int carCount = n_ / 10;
  for (int k = 0; k < carCount; ++k) {
    GameObject* car = Make(world, "Car", "car", {0, 0, 0});
    car->SetActive(false);
    car->AddComponent<BoxCollider>()->size = {2, 1.5f, 4};  // long side along its heading
    auto* body = car->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* drive = car->AddComponent<CityCar>();
    const Vector3 c = BuildingCentre(blocks[static_cast<std::size_t>(k) * blocks.size() / static_cast<std::size_t>(carCount)], side);
    drive->cx = c.x;
    drive->cz = c.z;
    drive->y = 0.75f + kHover;
    drive->s = std::fmod(static_cast<float>(k) * 7.0f, 56.0f);
    drive->Place();
    car->SetActive(true);
    cars_.push_back(drive);
  }

  for (int k = 0; k < n_ / 5; ++k) {
    GameObject* p = Make(world, "Person", "Human", BuildingCentre(k * 5, side) + Vector3(kSidewalk, 0.9f + kHover, 0));
    p->SetActive(false);
    AddCapsuleMover(p);
    auto* flee = p->AddComponent<CityPerson>();
    flee->player = Ref<GameObject>(player);
    p->SetActive(true);
    people_.push_back(flee);
  }

  for (int k = 0; k < n_ / 50; ++k) {
    GameObject* t = Make(world, "Turret", "MissileLauncher",
                         BuildingCentre(k * 50 + 10, side) + Vector3(-kSidewalk, 0.9f + kHover, 0));
    turrets_.push_back(t->AddComponent<CityTurret>());
  }

  for (int k = 0; k < n_ / 50; ++k) {
    GameObject* s = Make(world, "Soldier", "Untagged", BuildingCentre(k * 50 + 25, side) + Vector3(0, 0.9f + kHover, kSidewalk));
    auto* aim = s->AddComponent<CitySoldier>();
    aim->player = Ref<GameObject>(player);
    soldiers_.push_back(aim);
  }
}

void CityWorkload::Frame() {
  // The peer's first frame runs no physics tick (2549 ticks in 3060 frames): start the
  // fixed-step clock one frame behind.
  if (!started_) {
    started_ = true;
    engine_->world().time.fixedAccumulator = -1.0 / 60.0;
  }
  engine_->Frame(1.0f / 60.0f);
}

CityChecksums CityWorkload::Checksums() const {
  CityChecksums c;
  c.overlapsSum = player_->overlapsSum;
  c.overlapQueries = player_->queries;
  c.physicsTicks = player_->ticks;
  for (const CityCar* car : cars_) {
    c.carBlockedTicks += car->blockedTicks;
    c.carMaxLag = std::max(c.carMaxLag, car->Lag());
  }
  for (const CityPerson* p : people_) c.personFleeTicks += p->fleeTicks;
  for (const CityTurret* t : turrets_) c.turretAcquisitions += t->acquisitions;
  for (const CitySoldier* s : soldiers_) c.rayHits += s->hits;
  return c;
}

std::string CityWorkload::Counts() const {
  return fmt::format("n={} buildings={} cars={} people={} turrets={} soldiers={}", n_, buildings_, cars_.size(),
                     people_.size(), turrets_.size(), soldiers_.size());
}

}  // namespace aq::city
