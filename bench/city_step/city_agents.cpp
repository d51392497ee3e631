/*
 * Moves and steers the city's agents, and counts what they do so that runs can be compared. The
 * player, cars, people and soldiers work in the fixed tick, while turrets pick a target on a
 * repeating timer and turn in the frame update. The player's position drives the rest except the
 * cars, which follow their own loops and stop only for obstacles. The counters add up over the
 * whole life of an agent, and CityWorkload sums them into its checksums.
 */
#include "bench/city_step/city_agents.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"

namespace aq::city {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// A loop is a square of side 14, so it reaches 7 from its centre and is 4 * 14 = 56 long; the
// three must change together.
constexpr float kEdge = 14.0f, kHalf = 7.0f, kPerimeter = 56.0f;

// Takes radians and converts, as Euler wants degrees. Yaw 0 faces +z and a quarter turn faces +x,
// which is why headings come from atan2(x, z).
Quaternion Yaw(float radians) { return Math::Euler({0, radians * Math::Rad2Deg, 0}); }

// Point and heading of arc length s on the square loop round (cx, cz), clockwise seen
// from +Y: along +x, +z, -x, -z.
struct LoopPoint {
  Vector3 position;
  float yaw;
};
// Splits s into an edge and the distance u along it: s = 20 gives edge 1 and u = 6, so the point
// is (cx + 7, cz - 1), heading +z. The clamp keeps s = 56 on edge 3 with u = 14, which is the
// corner where the loop starts.
LoopPoint OnLoop(float cx, float cz, float y, float s) {
  const int edge = std::clamp(static_cast<int>(s / kEdge), 0, 3);
  const float u = s - static_cast<float>(edge) * kEdge;
  switch (edge) {
    case 0: return {{cx - kHalf + u, y, cz - kHalf}, kPi * 0.5f};
    case 1: return {{cx + kHalf, y, cz - kHalf + u}, 0.0f};
    case 2: return {{cx + kHalf - u, y, cz + kHalf}, -kPi * 0.5f};
    default: return {{cx - kHalf, y, cz + kHalf - u}, kPi};
  }
}

}  // namespace

AQ_DEFINE_TYPE(CityPlayer, Behaviour)
void CityPlayer::Reflect(TypeBuilder<CityPlayer>& t) {
  t.Field("ticks", &CityPlayer::ticks).Field("overlapsSum", &CityPlayer::overlapsSum).Field("queries", &CityPlayer::queries);
}

void CityPlayer::FixedUpdate() {
  constexpr double kRadius = 50, kSpeed = 10;
  ++ticks;
  // Worked out from the tick count rather than added up, so rounding does not build up over a long
  // run. The rate is 10 / 50 = 0.2 rad/s, or 0.004 rad in a tick of 0.02 s.
  const double angle = kSpeed / kRadius * (static_cast<double>(Time::fixedDeltaTime()) * static_cast<double>(ticks));
  const Vector3 at(static_cast<float>(kRadius * std::cos(angle)), 0.95f, static_cast<float>(kRadius * std::sin(angle)));
  transform()->SetPosition(at);
  if (ticks % 50 != 0) return;
  int found = 0;
  Physics::OverlapSphere(at, 10.0f, near_);
  for (Collider* c : near_)
    if (c->gameObject() != gameObject()) ++found;
  // The cap applies to each query after the player's own colliders are left out, so one query adds
  // at most 64.
  overlapsSum += std::min(found, 64);
  ++queries;
}

AQ_DEFINE_TYPE(CityCar, Behaviour)
void CityCar::Reflect(TypeBuilder<CityCar>& t) {
  t.Field("cx", &CityCar::cx).Field("cz", &CityCar::cz).Field("s", &CityCar::s).Field("blockedTicks", &CityCar::blockedTicks);
}

void CityCar::Place() {
  const LoopPoint p = OnLoop(cx, cz, y, s);
  transform()->SetPosition(p.position);
  transform()->SetRotation(Yaw(p.yaw));
}

float CityCar::Lag() const { return Math::Distance(transform()->position(), OnLoop(cx, cz, y, s).position); }

void CityCar::FixedUpdate() {
  // Wraps at the end of the loop: from 55.9, a tick of 0.02 s adds 0.16 and gives 0.06.
  const float next = std::fmod(s + 8.0f * Time::fixedDeltaTime(), kPerimeter);
  const LoopPoint p = OnLoop(cx, cz, y, next);
  // The car turns before it moves, and keeps the new heading even when the move is blocked.
  transform()->SetRotation(Yaw(p.yaw));
  auto* body = GetComponent<Rigidbody>();
  if (!body) return;
  // The move runs from where the body really is to the next point, so a retry after a partial move
  // also makes up the distance still missing.
  if (body->MoveAndCollide(p.position - transform()->position())) {
    ++blockedTicks;
  } else {
    s = next;
  }
}

AQ_DEFINE_TYPE(CityPerson, Behaviour)
void CityPerson::Reflect(TypeBuilder<CityPerson>& t) { t.Field("fleeTicks", &CityPerson::fleeTicks); }

void CityPerson::FixedUpdate() {
  if (!player) return;
  const Vector3 me = transform()->position();
  const Vector3 from = player->transform()->position();
  // The range test includes height, but the direction of flight below is flattened to the ground
  // plane.
  if (Math::Distance(me, from) > 20.0f) return;
  Vector3 away = me - from;
  away.y = 0;
  // Straight above or below the player there is no direction to flee in, and normalising a zero
  // vector would give NaN.
  if (glm::dot(away, away) <= 1e-8f) return;
  away = glm::normalize(away);
  transform()->SetRotation(Yaw(std::atan2(away.x, away.z)));
  if (auto* mover = GetComponent<CharacterController>()) mover->Move(away * (3.0f * Time::fixedDeltaTime()));
  ++fleeTicks;
}

AQ_DEFINE_TYPE(CityTurret, Behaviour)
void CityTurret::Reflect(TypeBuilder<CityTurret>& t) {
  t.Field("yaw", &CityTurret::yaw).Field("acquisitions", &CityTurret::acquisitions).Method("Retarget", &CityTurret::Retarget);
}

// The timer finds its method by name, so the string must match the one registered in Reflect.
void CityTurret::Start() { InvokeRepeating("Retarget", 0.5f, 0.5f); }

void CityTurret::Retarget() {
  const Vector3 me = transform()->position();
  GameObject* best = nullptr;
  // Starting at the range limit makes one comparison test both range and nearness. A player at
  // exactly 15 counts, and of two equally near the later one found wins.
  float bestDistance = 15.0f;
  for (GameObject* p : World::Current().FindGameObjectsWithTag("Player")) {
    const float d = Math::Distance(me, p->transform()->position());
    if (d <= bestDistance) {
      bestDistance = d;
      best = p;
    }
  }
  // With no player in range this clears the target, and the turret holds its last yaw. Finding the
  // same player again still counts as an acquisition.
  target = Ref<GameObject>(best);
  if (best) ++acquisitions;
}

void CityTurret::Update() {
  if (!target) return;
  const Vector3 to = target->transform()->position() - transform()->position();
  const float desired = std::atan2(to.x, to.z);
  // Picks the shorter way round: from yaw 3.0 to -3.0 the plain difference is -6.0, which wraps to
  // about +0.28.
  const float diff = std::remainder(desired - yaw, 2 * kPi);  // wrapped to [-pi, pi]
  const float step = 3.0f * Time::deltaTime();
  yaw += std::clamp(diff, -step, step);
  transform()->SetRotation(Yaw(yaw));
}

AQ_DEFINE_TYPE(CitySoldier, Behaviour)
void CitySoldier::Reflect(TypeBuilder<CitySoldier>& t) { t.Field("hits", &CitySoldier::hits); }

void CitySoldier::FixedUpdate() {
  if (!player) return;
  const Vector3 from = transform()->position();
  const Vector3 dir = player->transform()->position() - from;
  // At the player's own position the ray has no direction to normalise.
  if (glm::dot(dir, dir) < 1e-8f) return;
  // Whatever the ray meets within 100 counts as a hit, whether or not it is the player.
  if (Physics::Raycast(from, glm::normalize(dir), 100.0f)) ++hits;
}

void RegisterCityAgents() {
  RegisterType<CityPlayer>();
  RegisterType<CityCar>();
  RegisterType<CityPerson>();
  RegisterType<CityTurret>();
  RegisterType<CitySoldier>();
}

}  // namespace aq::city
