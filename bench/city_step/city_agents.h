#pragma once
// The agents of the city-step workload, each an ordinary behaviour: a player on a circle
// with a sphere overlap once a second, cars that drive round their blocks, people who flee
// the player, turrets that re-target twice a second and soldiers that cast a ray a tick.
#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace aq {
class Collider;
}

namespace aq::city {

/// Teleports along a circle of radius 50 at 10 units/s; every 50th tick counts what a
/// sphere of radius 10 round it touches (itself left out, at most 64).
class CityPlayer : public Behaviour {
  AQ_COMPONENT(CityPlayer)
  int ticks = 0;
  int overlapsSum = 0;
  int queries = 0;
  void FixedUpdate() override;

 private:
  std::vector<Collider*> near_;  // kept between queries, so they allocate nothing once warm
};

/// Drives round the block centred at (cx, cz) at 8 units/s; a move that meets something
/// leaves the arc length where it was, so the car waits and retries.
class CityCar : public Behaviour {
  AQ_COMPONENT(CityCar)
  float cx = 0, cz = 0, y = 0.8f;
  float s = 0;
  int blockedTicks = 0;
  /// Puts the car at its arc length s, facing along its edge.
  void Place();
  /// Distance from the car to where its arc length says it should be.
  [[nodiscard]] float Lag() const;
  void FixedUpdate() override;
};

/// Within 20 of the player, walks straight away from it at 3 units/s.
class CityPerson : public Behaviour {
  AQ_COMPONENT(CityPerson)
  Ref<GameObject> player;
  int fleeTicks = 0;
  void FixedUpdate() override;
};

/// Every 0.5 s takes the nearest "Player" within 15 as its target; every frame turns
/// towards it at up to 3 rad/s.
class CityTurret : public Behaviour {
  AQ_COMPONENT(CityTurret)
  float yaw = 0;  // radians
  Ref<GameObject> target;
  int acquisitions = 0;
  void Start() override;
  void Update() override;
  void Retarget();
};

/// Every tick casts one 100-long ray towards the player and counts hits.
class CitySoldier : public Behaviour {
  AQ_COMPONENT(CitySoldier)
  Ref<GameObject> player;
  int hits = 0;
  void FixedUpdate() override;
};

void RegisterCityAgents();

}  // namespace aq::city
