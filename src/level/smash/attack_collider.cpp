/*
 * Turns a contact of the hit-box into one outcome, chosen by the tag of the object met. Solid and
 * trigger contacts both end in HitObject, which hands buildings, small buildings, launchers and
 * cars to a rule of their own and deals with the two kinds of inhabitant itself. Those rules play
 * a sound, spawn effects and rubble through CityEffects, pay through SmashRewards where a bonus is
 * due, and destroy the object last.
 */
#include "level/smash/attack_collider.h"

#include "level/gorilla/player_manager.h"
#include "level/level_calls.h"
#include "level/inhabitants/roam_anim1.h"
#include "level/smash/building_detection.h"
#include "level/smash/city_effects.h"
#include "level/smash/smash_rewards.h"
#include "platform/anim/animation.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace aq {

AQ_DEFINE_TYPE(attackCollider, Behaviour)
void attackCollider::Reflect(TypeBuilder<attackCollider>& t) {
  t.Field("ParticleGlass", &attackCollider::ParticleGlass)
      .Field("ElectricDamageEffect", &attackCollider::ElectricDamageEffect)
      .Field("basicHitExp", &attackCollider::basicHitExp)
      .Field("modValues", &attackCollider::modValues)
      .Field("showList", &attackCollider::showList)
      .Method("Start", &attackCollider::Start);
}

namespace {

// Compared with BuildingDetection::counter, which the building raises itself; the hit-box only
// reads it.
constexpr int kBlowsToFell = 5;

using CityEffects::SpawnAt;
using CityEffects::SpawnAtPosition;

// Returns a reference, so the case without a gorilla needs an empty template that outlives the
// call; SpawnAtPosition then spawns nothing.
const TemplateRef& Rubble(bool large) {
  static const TemplateRef none;
  PlayerManager* gorilla = PlayerManager::Instance();
  if (!gorilla) return none;
  return large ? gorilla->DummyBuilding : gorilla->smallDummyBuilding;
}

}  // namespace

void attackCollider::OnCollisionEnter(const Collision& c) { HitObject(c.gameObject.Get()); }

void attackCollider::OnTriggerEnter(Component* otherCollider) {
  HitObject(otherCollider ? otherCollider->gameObject() : nullptr);
}

const TemplateRef& attackCollider::ImpactEffect() const {
  // The hit-box's own effect; the gorilla's when the scene left this one empty.
  if (!ElectricDamageEffect.IsEmpty()) return ElectricDamageEffect;
  PlayerManager* gorilla = PlayerManager::Instance();
  return gorilla ? gorilla->ElectricDamageEffect : ElectricDamageEffect;
}

void attackCollider::SpawnGlass() {
  // The copy is shown at once, whatever the template's own active flag says.
  if (GameObject* glass = SpawnAt(ParticleGlass, *gameObject())) glass->SetActive(true);
}

void attackCollider::HitObject(GameObject* other) {
  // An object marked for destruction can still report contacts; without this test a second one
  // would pay its bonus and spawn its rubble again.
  if (!other || other->IsMarkedForDestroy()) return;
  const std::string& tag = other->tag();
  if (tag == "Building") {
    HitBuilding(*other);
  } else if (tag == "SmallBuilding") {
    HitSmallBuilding(*other);
  } else if (tag == "MissileLauncher") {
    HitLauncher(*other);
  } else if (tag == "car" || tag == "StaticCar") {
    HitCar(*other);
  } else if (tag == "DinoChild3") {
    Log("Collided with cube 1");
    if (auto* roam = other->GetComponent<RoamAnim1>()) roam->Is_Died = true;
    if (auto* anim = other->GetComponent<Animation>()) anim->Play("DieNew");
  } else if (tag == "Human") {
    Log("Collided");
    Destroy(other);
  }
}

// Sound, hit explosion and electric effect come with every blow, placed at the hit-box; bonus,
// rubble and glass only with the one that fells the building.
void attackCollider::HitBuilding(GameObject& building) {
  PlayLevelSound("BuildingColapse");
  SpawnAt(basicHitExp, *gameObject());
  SpawnAt(ElectricDamageEffect, *gameObject());
  // With a counter of 4 the building stands, with 5 it falls. A building without a
  // BuildingDetection falls at the first blow.
  if (auto* detection = building.GetComponent<BuildingDetection>(); detection && detection->counter < kBlowsToFell)
    return;  // a sturdy building takes the blow and stands
  SmashRewards::SmashBonus();
  SpawnAtPosition(Rubble(true), building);
  SpawnGlass();
  Destroy(&building);
}

void attackCollider::HitSmallBuilding(GameObject& building) {
  SmashRewards::SmashBonus();
  PlayLevelSound("BuildingColapse");
  SpawnAt(ImpactEffect(), building);
  SpawnAtPosition(Rubble(false), building);
  SpawnGlass();
  Destroy(&building);
}

// Unlike the building rules, this places the glass at the launcher and leaves the copy's active
// flag alone.
void attackCollider::HitLauncher(GameObject& launcher) {
  SmashRewards::SmashBonus();
  PlayLevelSound("Blast");
  SpawnAt(ParticleGlass, launcher);
  SpawnAt(ImpactEffect(), launcher);
  SpawnAtPosition(Rubble(false), launcher);
  Destroy(&launcher);
}

// A car pays no smash bonus and leaves no rubble.
void attackCollider::HitCar(GameObject& car) {
  PlayLevelSound("Blast");
  Log("Car Attacked");
  SpawnAt(ImpactEffect(), car);
  Destroy(&car);
}

}  // namespace aq
