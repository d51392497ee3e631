/*
 * Turns button presses, special charges and body contacts into the gorilla's attacks, destruction
 * effects and death. Update refreshes the power bar, checks for death and then reads the touch
 * buttons. An attack locks the body and the controls, then starts a coroutine that releases them
 * after a fixed scaled time. These routines share isAttack, isAttacked, the body constraints and
 * the button panels, so a lock set at the start needs its release at the end, and the release
 * checks for death and for the victory sequence before it shows the buttons again.
 */
#include "level/gorilla/player_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "ads/kestrel_ads_manager.h"
#include "level/flow/in_game_ui_manager.h"
#include "level/level_calls.h"
#include "level/smash/city_effects.h"
#include "platform/anim/animator.h"
#include "platform/audio/sound_player.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/graphics/renderers.h"
#include "platform/input/touch_buttons.h"
#include "platform/packages/tween/path_follower.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/scene_system.h"
#include "progress/stored_keys.h"

namespace aq {

namespace {
// DelayAnimation compares the current time scale with this exact value to recognise its own slow
// motion, so setting and testing must use the same constant.
constexpr float kSpecialTimeScale = 0.4f;
// Attacks need more than this much power (they cost none).
constexpr float kAttackPowerNeeded = 6.0f;

using CityEffects::SpawnAt;
using CityEffects::SpawnAtPosition;
}  // namespace

SingleInstance<PlayerManager> PlayerManager::_instance;

AQ_DEFINE_TYPE(PlayerManager, Behaviour)
void PlayerManager::Reflect(TypeBuilder<PlayerManager>& t) {
  t.StaticField("_instance", &PlayerManager::_instance)
      .Field("Attack1", &PlayerManager::Attack1)
      .Field("Attack2", &PlayerManager::Attack2)
      .Field("Attack3", &PlayerManager::Attack3)
      .Field("CameraTR", &PlayerManager::CameraTR)
      .Field("CameraMain", &PlayerManager::CameraMain)
      .Field("DummyBuilding", &PlayerManager::DummyBuilding)
      .Field("smallDummyBuilding", &PlayerManager::smallDummyBuilding)
      .Field("dummyButtons", &PlayerManager::dummyButtons)
      .Field("DummyJoystick", &PlayerManager::DummyJoystick)
      .Field("AttackVideowatch", &PlayerManager::AttackVideowatch)
      .Field("AttackCollider", &PlayerManager::AttackCollider)
      .Field("DestructionEffect", &PlayerManager::DestructionEffect)
      .Field("ElectricDamageEffect", &PlayerManager::ElectricDamageEffect)
      .Field("SpecialEffectParticle", &PlayerManager::SpecialEffectParticle)
      .Field("isAttacked", &PlayerManager::isAttacked)
      .Field("GorillaMat", &PlayerManager::GorillaMat)
      .Field("GorillaSkin", &PlayerManager::GorillaSkin)
      .Field("animator", &PlayerManager::animator)
      .Field("rigidBody", &PlayerManager::rigidBody)
      .Field("FilledPower", &PlayerManager::FilledPower)
      .Field("isSpecialAttackOn", &PlayerManager::isSpecialAttackOn)
      .Field("power", &PlayerManager::power)
      .Field("redius", &PlayerManager::redius)
      .Field("upforce", &PlayerManager::upforce)
      .Field("gorillaPower", &PlayerManager::gorillaPower)
      .Field("SpecialEffectsCounter", &PlayerManager::SpecialEffectsCounter)
      .Field("GorillaSpecialEffectCount", &PlayerManager::GorillaSpecialEffectCount)
      .Field("isjump", &PlayerManager::isjump)
      .Field("isdead", &PlayerManager::isdead)
      .Field("isAttack", &PlayerManager::isAttack)
      .Field("time", &PlayerManager::time)
      .Field("isattackenabled", &PlayerManager::isattackenabled)
      .Method("MoveStart", &PlayerManager::MoveStart)
      .Method("MoveStop", &PlayerManager::MoveStop)
      .Method("OnAttackPress", &PlayerManager::OnAttackPress)
      .Method("OnAttackk2Press", &PlayerManager::OnAttackk2Press)
      .Method("OnJumpPress", &PlayerManager::OnJumpPress)
      .Method("WatchVidTOEarnEffect", &PlayerManager::WatchVidTOEarnEffect)
      .Method("AttackEnabled", &PlayerManager::AttackEnabled)
      .Method("DelayCollider", &PlayerManager::DelayCollider)
      .Method("DelayAnimation", &PlayerManager::DelayAnimation)
      .Method("GorillaDeath", &PlayerManager::GorillaDeath)
      .Method("BombEffect", &PlayerManager::BombEffect);
}

PlayerManager* PlayerManager::Instance() { return _instance.GetOrFind(); }

void PlayerManager::SetInstance(PlayerManager* value) { _instance.Set(value); }

void PlayerManager::OnDestroy() { _instance.Unregister(this); }

// The stored skin also sets the number of special charges: skin 2 starts with 3. An index out of
// range, or an empty skin list, falls back to skin 0 and one charge.
void PlayerManager::Start() {
  int skin = keys::Get(keys::GorillaMat);
  if (skin < 0 || skin >= static_cast<int>(GorillaMat.size())) {
    LogError(fmt::format("GorillaMat {} is outside the {} gorilla skins; wearing skin 0", skin, GorillaMat.size()));
    skin = 0;
  }
  if (!GorillaMat.empty()) {
    if (GameObject* go = GorillaSkin.Get()) {
      if (auto* renderer = go->GetComponent<FigureRenderer>()) renderer->SetSkin(GorillaMat[static_cast<std::size_t>(skin)]);
    }
  }
  SpecialEffectsCounter = skin + 1;
  ShowSpecialCount();
  rigidBody = GetComponent<Rigidbody>();
  if (!rigidBody) LogError("A RigidBody component is required on this game object.");
}

void PlayerManager::Update() {
  // Power 45 fills the bar to 0.45, and power above 100 still shows a full bar.
  if (Image* bar = FilledPower.Get()) bar->fillAmount = Math::Clamp01(gorillaPower / 100.0f);

  // Death comes below 1, not at 0. Setting isdead at once makes this block run a single time,
  // although the power stays low on later frames.
  if (gorillaPower < 1 && !isdead) {
    PlayLevelSound("Hit");
    isdead = true;
    isAttack = true;
    HideAttackButtons();
    // Recorded before the 5 second death routine starts, so a target destroyed during that wait
    // cannot turn the death into a win. If the level is already won, the call changes nothing.
    if (InGameUIManager* level = InGameUIManager::Instance()) level->MarkFailed();
    Fire("isDeath");
    StartCoroutine(GorillaDeath());
  }

  // One button acts per frame, in the order special, first, second: the first press
  // read starts the 1 s lock that the later ones test.
  if (TouchButtons::GetButtonDown("SpecialAttack") && !isattackenabled) {
    StartCoroutine(AttackEnabled());
    Log("SpecialAttack");
    PlayLevelSound("Gorilla2");
    UseSpecialCharge();
  }
  struct AttackButton {
    const char* name;
    const char* trigger;
  };
  for (const AttackButton& b : {AttackButton{"Attack1", "isAttack"}, AttackButton{"Attack2", "isAttack2"}}) {
    if (!TouchButtons::GetButtonDown(b.name) || isattackenabled) continue;
    StartCoroutine(AttackEnabled());
    Log(b.name);
    PlayLevelSound("Gorilla2");
    BeginAttack(b.trigger);
  }
}

// Slow motion still counts as play, as only a time scale of exactly 0 is refused. Without a level
// flow in the scene, just death and stopped time matter.
bool PlayerManager::LevelInPlay() const {
  const InGameUIManager* level = InGameUIManager::Instance();
  const bool ended = level && (level->HasFailed() || level->HasSucceeded());
  return !isdead && !ended && Time::timeScale() != 0;
}

void PlayerManager::UseSpecialCharge() {
  if (SpecialEffectsCounter < 1) return;
  // No leap while time stands (pause, result panels), after the result or after death;
  // the charge is kept for later.
  if (!LevelInPlay()) {
    Log("Special attack refused: the level is not in play");
    return;
  }
  --SpecialEffectsCounter;
  ShowSpecialCount();
  // The flag isjump means that a leap may start: BeginSpecialAttack clears it and DelayAnimation
  // sets it again at its end, so two leaps never overlap.
  if (gorillaPower > kAttackPowerNeeded && isjump) BeginSpecialAttack();
}

// Locks the gorilla, plays the animation and leaves the release to DelayCollider. Power must be
// above 6, so exactly 6 is refused.
void PlayerManager::BeginAttack(const std::string& trigger) {
  // A press without the power for an attack locks nothing: the joystick stays free.
  if (!(gorillaPower > kAttackPowerNeeded)) return;
  isAttack = true;
  HideAttackButtons();
  FreezeAll();
  Fire(trigger);
  isAttacked = true;
  StartCoroutine(DelayCollider());
}

// Expects UseSpecialCharge to have checked charge, power and isjump. It swaps the main camera for
// the special one and leaves the blast, the camera return and the unlocking to DelayAnimation.
void PlayerManager::BeginSpecialAttack() {
  isAttack = true;
  isAttacked = true;
  isSpecialAttackOn = true;
  HideAttackButtons();
  FreezeAll();
  // The coroutine's waits stretch with this scale: its first 1.3 seconds last 3.25 real seconds.
  Time::SetTimeScale(kSpecialTimeScale);
  SetActiveIfPresent(CameraMain, false);
  SetActiveIfPresent(CameraTR, true);
  if (GameObject* cam = CameraTR.Get()) {
    if (auto* anim = cam->GetComponent<Animator>()) anim->SetTrigger("isSpecialOn");
  }
  StartCoroutine(DelayAnimation());
  isjump = false;
}

// The 1 second lock belongs to the polling in Update; this entry goes straight to BeginAttack,
// where the power test still applies.
void PlayerManager::OnAttackPress() {
  PlayLevelSound("Gorilla2");
  BeginAttack("isAttack");
}

void PlayerManager::OnAttackk2Press() {
  PlayLevelSound("Gorilla2");
  BeginAttack("isAttack2");
}

void PlayerManager::OnJumpPress() {
  PlayLevelSound("Gorilla2");
  if (SpecialEffectsCounter > 0) UseSpecialCharge();
}

void PlayerManager::WatchVidTOEarnEffect() {
  // No charge is added here; the call only asks for the video and names the reward type.
  if (KestrelAdsManager* ads = KestrelAdsManager::Instance())
    ads->ShowRewardedVideo(KestrelAdsManager::RewardType::WatchForSpecialPower);
}

void PlayerManager::MoveStart() {
  Log("MoveStart");
  Fire("isWalk");
}

void PlayerManager::MoveStop() {
  Fire("isIdle");
  Log("MoveEnd");
}

// While isattackenabled is true, Update refuses new presses, the reverse of what the name
// suggests. The second is scaled, so it lasts 2.5 real seconds during the special attack's slow
// motion.
Routine PlayerManager::AttackEnabled() {
  isattackenabled = true;
  co_await WaitForSeconds{1.0f};
  isattackenabled = false;
}

// Second half of a normal attack: the attack collider is active from 0.3 to 1.3 seconds after the
// press, and the body stays frozen until it is switched off.
Routine PlayerManager::DelayCollider() {
  co_await WaitForSeconds{0.3f};
  SetActiveIfPresent(AttackCollider, true);
  co_await WaitForSeconds{1.0f};
  SetActiveIfPresent(AttackCollider, false);
  FreezeRotationOnly();
  // A dead gorilla keeps its joystick and buttons locked.
  if (!isdead) {
    isAttack = false;
    const InGameUIManager* level = InGameUIManager::Instance();
    // The victory sequence keeps the buttons hidden, so an attack that ends during it must not
    // bring them back.
    if (!(level && level->isRoaring)) ShowAttackButtons();
  }
  ShowVideoButtonWhenEmpty();
  isAttacked = false;
}

Routine PlayerManager::DelayAnimation() {
  co_await WaitForSeconds{1.3f};
  Fire("isJump");
  co_await WaitForSeconds{1.0f};
  if (GameObject* go = gameObject()) {
    if (!SpecialEffectParticle.IsEmpty()) {
      const Transform* tr = go->transform();
      // The effect is placed 1.2 units below the gorilla's position.
      Instantiate(SpecialEffectParticle, tr->position() - Vector3(0, 1.2f, 0), tr->rotation());
    }
  }
  BombEffect();
  co_await WaitForSeconds{1.0f};
  isSpecialAttackOn = false;
  // Only the slow motion this attack set ends here; a pause or a result keeps its time.
  if (Time::timeScale() == kSpecialTimeScale) Time::SetTimeScale(1);
  co_await WaitForSeconds{1.0f};
  isjump = true;
  FreezeRotationOnly();
  isAttacked = false;
  isSpecialAttackOn = false;
  const InGameUIManager* level = InGameUIManager::Instance();
  if (!isdead && !(level && level->isRoaring)) ShowAttackButtons();
  SetActiveIfPresent(CameraMain, true);
  SetActiveIfPresent(CameraTR, false);
  if (!isdead) isAttack = false;
  ShowVideoButtonWhenEmpty();
}

// The wait is scaled, so a pause holds it up. The level flow is looked up after the wait, and its
// state at that moment decides whether the failure panel appears.
Routine PlayerManager::GorillaDeath() {
  isAttack = true;
  co_await WaitForSeconds{5.0f};
  InGameUIManager* level = InGameUIManager::Instance();
  // A level already won keeps its success: the death shows no failure.
  if (level && level->HasSucceeded()) co_return;
  if (level) SetActiveIfPresent(level->LooseScreen, true);
  PlayLevelSound("levelFailed");
  // Any nonzero RemoveAds value skips the interstitial; the panel, the sound and the time stop do
  // not depend on it.
  if (keys::Get(keys::RemoveAds) == 0) {
    if (KestrelAdsManager* ads = KestrelAdsManager::Instance()) ads->ShowInterstitialAds();
  }
  Time::SetTimeScale(0);
}

// Power of 90 or more gets nothing, so a bonus never lifts it to 95: 89.7 becomes 94.7 and then
// stays.
void PlayerManager::PowerBonus() {
  if (gorillaPower < 90) gorillaPower += 5;
}

// Blast of the special attack, centred on the gorilla. The push is applied before the tags are
// read, so bodies with none of the listed tags are thrown as well. Tagged objects are destroyed,
// and buildings, launchers and humans add power while cars do not.
void PlayerManager::BombEffect() {
  GameObject* self = gameObject();
  if (!self) return;
  const Vector3 centre = self->transform()->position();
  for (Collider* collider : Physics::OverlapSphere(centre, redius)) {
    if (!collider) continue;
    GameObject* other = collider->gameObject();
    if (!other || other == self) continue;
    if (Rigidbody* body = collider->attachedRigidbody())
      body->AddExplosionForce(power, centre, redius, upforce, ForceMode::Impulse);
    const std::string& tag = other->tag();
    if (tag == "MissileLauncher") {
      // Effects and the replacement model are spawned before the launcher is destroyed, as they
      // take their place from it. It shares the small replacement model with small buildings.
      SpawnAt(DestructionEffect, *other);
      SpawnAt(ElectricDamageEffect, *other);
      SpawnAtPosition(smallDummyBuilding, *other);
      Destroy(other);
      PowerBonus();
    } else if (tag == "Building") {
      PlayLevelSound("Blast");
      SpawnAt(DestructionEffect, *other);
      SpawnAt(ElectricDamageEffect, *other);
      SpawnAtPosition(DummyBuilding, *other);
      Destroy(other);
      PowerBonus();
    } else if (tag == "SmallBuilding") {
      PlayLevelSound("Blast");
      SpawnAt(ElectricDamageEffect, *other);
      SpawnAtPosition(smallDummyBuilding, *other);
      SpawnAt(DestructionEffect, *self);
      Destroy(other);
      PowerBonus();
    } else if (tag == "car") {
      // The path follower is paused before the car goes. The effect below can still read the car's
      // place because a destroyed object remains until the end of the frame.
      PathFollower::PauseAll(other);
      Destroy(other);
      SpawnAt(ElectricDamageEffect, *other);
    } else if (tag == "StaticCar") {
      SpawnAt(ElectricDamageEffect, *other);
      Destroy(other);
      Log("Static Car Collided");
    } else if (tag == "Human") {
      Log("Collided");
      Destroy(other);
      PowerBonus();
    }
  }
}

// Shared by solid and trigger contacts. Only cars and humans react to touch; buildings need an
// attack. Unlike the blast, running over a human gives no power.
void PlayerManager::HandleBodyContact(GameObject* other) {
  if (!other) return;
  if (other->CompareTag("car")) {
    PathFollower::PauseAll(other);
    Destroy(other);
    SpawnAt(ElectricDamageEffect, *other);
  } else if (other->CompareTag("StaticCar")) {
    Destroy(other);
    SpawnAt(ElectricDamageEffect, *other);
  } else if (other->CompareTag("Human")) {
    Destroy(other);
  }
}

void PlayerManager::OnCollisionEnter(const Collision& collision) { HandleBodyContact(collision.gameObject.Get()); }

void PlayerManager::OnTriggerEnter(Component* otherCollider) {
  if (otherCollider) HandleBodyContact(otherCollider->gameObject());
}

// The dummy buttons and joystick take the place of the real controls. InGameUIManager calls this
// too when the level is won, so repeated calls must stay harmless.
void PlayerManager::HideAttackButtons() {
  SetActiveIfPresent(Attack1, false);
  SetActiveIfPresent(Attack2, false);
  SetActiveIfPresent(dummyButtons, true);
  SetActiveIfPresent(DummyJoystick, true);
}

void PlayerManager::ShowAttackButtons() {
  SetActiveIfPresent(Attack1, true);
  SetActiveIfPresent(Attack2, true);
  SetActiveIfPresent(dummyButtons, false);
  SetActiveIfPresent(DummyJoystick, false);
}

// Also stops the joystick, which reads these constraints before it moves or turns the gorilla.
void PlayerManager::FreezeAll() {
  if (Rigidbody* body = rigidBody.Get()) body->SetConstraints(RigidbodyConstraints::FreezeAll);
}

// Frees movement on all three axes again but keeps physics from tipping the gorilla over.
void PlayerManager::FreezeRotationOnly() {
  if (Rigidbody* body = rigidBody.Get()) {
    body->SetConstraints(RigidbodyConstraints::None);
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
  }
}

// The label does not follow the counter by itself, so each change of SpecialEffectsCounter needs
// this call.
void PlayerManager::ShowSpecialCount() {
  if (Text* label = GorillaSpecialEffectCount.Get()) label->SetText(std::to_string(SpecialEffectsCounter));
}

// With charges left nothing changes; at zero the special button gives way to the one for the
// rewarded video.
void PlayerManager::ShowVideoButtonWhenEmpty() {
  if (SpecialEffectsCounter > 0) return;
  SetActiveIfPresent(Attack3, false);
  SetActiveIfPresent(AttackVideowatch, true);
}

void PlayerManager::Fire(const std::string& trigger) {
  if (Animator* anim = animator.Get()) anim->SetTrigger(trigger);
}

}  // namespace aq
