#include "app/autoplay_pilot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "level/flow/in_game_ui_manager.h"
#include "level/gorilla/player_manager.h"
#include "level/smash/map_marker.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/packages/ads/ad_controller.h"
#include "platform/packages/tween/path_follower.h"
#include "platform/physics/colliders.h"
#include "progress/stored_keys.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/ui_components.h"

namespace aq {

namespace {
constexpr float kPressEvery = 0.7f;       // seconds between attack presses (the lock is 1 s)
constexpr float kMenuPressDelay = 1.2f;   // a player reads a menu before pressing
constexpr float kProgressWindow = 0.8f;   // seconds over which being stuck is judged
constexpr float kStuckDistance = 0.6f;    // moved less than this while pushing: blocked
constexpr float kSpecialRange = 12.0f;    // use a charge when the target is this close
constexpr float kScanEvery = 0.5f;        // seconds between scans of the scene for targets

// The number of a level-selection button ("Level7" gives 7), or 0 for any other name.
int LevelButtonNumber(std::string_view name) {
  constexpr std::string_view kPrefix = "Level";
  if (name.size() <= kPrefix.size() || name.substr(0, kPrefix.size()) != kPrefix) return 0;
  const std::string_view digits = name.substr(kPrefix.size());
  int n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  return error == std::errc() && end == digits.data() + digits.size() ? n : 0;
}

// Tags the pilot walks to and smashes when no marked target is left to find.
bool Smashable(const GameObject& go) {
  return go.CompareTag("Building") || go.CompareTag("SmallBuilding") || go.CompareTag("MissileLauncher");
}

// Half the footprint of an object's box collider (0 without one).
float HalfFootprint(const GameObject& go) {
  float half = 0;
  for (const auto* box : go.GetComponentsInChildren<BoxCollider>())
    half = std::max(half, 0.5f * std::max(box->size.x * go.transform()->lossyScale().x, box->size.z * go.transform()->lossyScale().z));
  return half;
}

// Heading error from the gorilla's forward to a flat direction, degrees -180..180 (+: right).
float HeadingError(const Vector3& forward, const Vector3& direction) {
  const float a = std::atan2(forward.x, forward.z);
  const float b = std::atan2(direction.x, direction.z);
  float d = (b - a) * Math::Rad2Deg;
  while (d > 180) d -= 360;
  while (d < -180) d += 360;
  return d;
}

// The point of a moving target's path nearest to p, where the gorilla waits for it.
std::optional<Vector3> AmbushPoint(const GameObject& target, const Vector3& p) {
  const auto* path = target.GetComponent<PathFollower>();
  if (!path || !path->isPlaying() || path->Waypoints().size() < 2) return std::nullopt;
  const std::vector<Vector3>& pts = path->Waypoints();
  const std::size_t segments = path->loopMode == PathLoopMode::Loop ? pts.size() : pts.size() - 1;
  std::optional<Vector3> best;
  float bestDistance = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < segments; ++i) {
    const Vector3 a = pts[i], b = pts[(i + 1) % pts.size()];
    const Vector3 ab = b - a;
    const float t = Math::Clamp01(Math::SafeDivide(glm::dot(p - a, ab), glm::dot(ab, ab)));
    const Vector3 q = a + ab * t;
    if (const float d = Math::Distance(p, q); d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  return best;
}

bool IsPressable(const GameObject& go) {
  const auto* button = go.GetComponent<Button>();
  return go.activeInHierarchy() && button && button->interactable && go.GetComponent<RectTransform>();
}
}  // namespace

namespace {
bool RewardedReady() {
  const AdController* ads = AdController::Instance();
  return ads && ads->IsReady(AdFormat::RewardedVideo);
}

bool FullScreenAdShowing() {
  const AdController* ads = AdController::Instance();
  if (!ads) return false;
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::RewardedVideo, AdFormat::RewardedInterstitial, AdFormat::AppOpen})
    if (ads->IsShowing(f)) return true;
  return false;
}

bool RewardedShowing() {
  const AdController* ads = AdController::Instance();
  return ads && (ads->IsShowing(AdFormat::RewardedVideo) || ads->IsShowing(AdFormat::RewardedInterstitial));
}
}  // namespace

AutoplayPilot::AutoplayPilot(Engine& engine) : engine_(engine), random_(engine.options().seed ^ 0x9e3779b9u) {}

std::string AutoplayPilot::SummaryLine() const {
  return fmt::format("won {}, lost {}, {} attacks, {} special presses, {} menu presses, {} videos, {} purchases, "
                     "highest level won {}",
                     summary_.levelsWon, summary_.levelsLost, summary_.attacks, summary_.specialPresses,
                     summary_.menuPresses, summary_.videosWatched, summary_.purchases, summary_.highestLevelWon);
}

void AutoplayPilot::BeforeFrame(float dt) {
  World& world = engine_.world();
  InputSystem* input = InputSystem::Current();
  if (!input) return;
  if (pointerDown_) {
    input->PointerUp(InputSystem::kMousePointer, input->MousePosition());
    pointerDown_ = false;
  }
  if (world.activeSceneName != scene_) {
    scene_ = world.activeSceneName;
    sceneTime_ = 0;
    sincePress_ = 0;
    resultNoted_ = false;
    stuckTime_ = 0;
    candidates_.clear();
    if (holding_) input->ReleaseJoystick();
    holding_ = false;
    storeBuyTried_ = false;
    storeBrowsed_ = false;
    storeVideosThisVisit_ = 0;
    freeCoinsTried_ = false;
    extraTimeUsed_ = false;
    fullPowerUsed_ = false;
  }
  sceneTime_ += dt;
  sincePress_ += dt;
  sinceScan_ += dt;
  if (PlayerManager::Instance() && InGameUIManager::Instance()) PlayLevel(world, *input, dt);
  else WalkMenus(world, *input);
}

GameObject* AutoplayPilot::NearestTarget(World& world, const Vector3& from) {
  // The candidates are gathered a few times a second; the nearest live one every frame.
  if (sinceScan_ >= kScanEvery || candidates_.empty()) {
    sinceScan_ = 0;
    candidates_.clear();
    std::vector<Ref<GameObject>> smashable;
    for (GameObject* go : world.Objects()) {
      if (!go || !go->activeInHierarchy() || go->IsMarkedForDestroy()) continue;
      if (go->GetComponent<MapMarker>()) candidates_.emplace_back(go);
      else if (Smashable(*go)) smashable.emplace_back(go);
    }
    // Without live markers the pilot smashes the nearest building.
    if (candidates_.empty()) candidates_ = std::move(smashable);
  }
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const Ref<GameObject>& ref : candidates_) {
    GameObject* go = ref.Get();
    if (!go || !go->activeInHierarchy() || go->IsMarkedForDestroy()) continue;
    if (const float d = Math::Distance(from, go->transform()->position()); d < bestDistance) {
      bestDistance = d;
      best = go;
    }
  }
  return best;
}

void AutoplayPilot::PlayLevel(World& world, InputSystem& input, float dt) {
  NoteResult(world);
  InGameUIManager* level = InGameUIManager::Instance();
  PlayerManager* gorilla = PlayerManager::Instance();
  if (!level || !gorilla || !gorilla->gameObject()) return;

  // A result or pause panel, or an ad over the level: the pilot presses its way on.
  for (const Ref<GameObject>* panel : {&level->WinScreen, &level->LooseScreen, &level->PauseScreen}) {
    if (GameObject* p = panel->Get(); (p && p->activeInHierarchy()) || FullScreenAdShowing()) {
      if (holding_) input.ReleaseJoystick();
      holding_ = false;
      WalkMenus(world, input);
      return;
    }
  }

  if (sincePress_ >= kMenuPressDelay) {
    if (GameObject* rescue = ChooseRescueVideo(world)) {
      PressPointerAt(input, *rescue);
      ++summary_.videosWatched;
      ++summary_.menuPresses;
      sincePress_ = 0;
      return;
    }
  }

  const Transform* body = gorilla->gameObject()->transform();
  const Vector3 position = body->position();
  GameObject* target = NearestTarget(world, position);
  if (!target) {
    if (holding_) input.ReleaseJoystick();
    holding_ = false;
    return;
  }
  Vector3 toTarget = target->transform()->position() - position;
  toTarget.y = 0;
  const float distance = Math::Magnitude(toTarget);
  const float reach = HalfFootprint(*target) + 5.0f;
  // A car on its path is faster than the gorilla: wait for it where its path passes by.
  Vector3 toGoal = toTarget;
  bool waiting = false;
  if (const auto ambush = AmbushPoint(*target, position); ambush && distance > reach) {
    toGoal = *ambush - position;
    toGoal.y = 0;
    if (Math::Magnitude(toGoal) < 2.0f) {
      toGoal = toTarget;  // there: face the car as it comes
      waiting = true;
    }
  }
  Vector3 forward = body->forward();
  forward.y = 0;
  const float error = Math::Magnitude(toGoal) > 1e-3f ? HeadingError(forward, toGoal) : 0.0f;
  const bool inReach = distance < reach && std::fabs(HeadingError(forward, toTarget)) < 35.0f;

  // Blocked: pushing forward without getting anywhere means something stands in the way.
  sinceProgressCheck_ += dt;
  if (sinceProgressCheck_ >= kProgressWindow) {
    const bool pushing = holding_;
    stuckTime_ = (pushing && Math::Distance(position, lastCheckPosition_) < kStuckDistance) ? stuckTime_ + sinceProgressCheck_ : 0;
    lastCheckPosition_ = position;
    sinceProgressCheck_ = 0;
  }
  const bool blocked = stuckTime_ > 0;

  // Steering joystick: x turns, y walks along the gorilla's facing.
  Vector2 stick{Math::Clamp(error / 40.0f, -1.0f, 1.0f), 0.0f};
  if (!inReach && !waiting) stick.y = std::fabs(error) < 60.0f ? 1.0f : 0.25f;
  if (std::fabs(stick.x) < 0.05f && stick.y == 0) {
    if (holding_) input.ReleaseJoystick();
    holding_ = false;
  } else {
    input.HoldJoystick(stick);
    holding_ = true;
  }

  sinceAttack_ += dt;
  if ((inReach || blocked) && sinceAttack_ >= kPressEvery) {
    const Text* charges = gorilla->GorillaSpecialEffectCount.Get();
    const bool chargesLeft = charges && charges->text != "0" && !charges->text.empty();
    const GameObject* special = gorilla->Attack3.Get();
    if (chargesLeft && special && special->activeInHierarchy() && distance < kSpecialRange) {
      input.PressButton("SpecialAttack");
      ++summary_.specialPresses;
    } else {
      input.PressButton(nextAttackIsSecond_ ? "Attack2" : "Attack1");
      nextAttackIsSecond_ = !nextAttackIsSecond_;
      ++summary_.attacks;
    }
    sinceAttack_ = 0;
  }
}

void AutoplayPilot::NoteResult(World&) {
  const InGameUIManager* level = InGameUIManager::Instance();
  if (!level || resultNoted_) return;
  const GameObject* win = level->WinScreen.Get();
  const GameObject* loose = level->LooseScreen.Get();
  if (win && win->activeInHierarchy()) {
    ++summary_.levelsWon;
    summary_.highestLevelWon = std::max(summary_.highestLevelWon, std::clamp(keys::Get(keys::CurrentLevel), 1, 15));
    resultNoted_ = true;
  } else if (loose && loose->activeInHierarchy()) {
    ++summary_.levelsLost;
    resultNoted_ = true;
  }
}

bool AutoplayPilot::Chance(float p) { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < p; }

GameObject* AutoplayPilot::Reachable(World& world, std::string_view name) const {
  for (GameObject* go : world.Objects()) {
    if (!go || go->name != name || !IsPressable(*go)) continue;
    const Vector2 centre = go->GetComponent<RectTransform>()->ScreenRect(Screen::size()).center();
    const PointerHit hit = PointerRouter::Raycast(world, centre, Screen::size());
    if (hit.button && hit.button->gameObject() == go) return go;
  }
  return nullptr;
}


GameObject* AutoplayPilot::ChooseRescueVideo(World& world) {
  const InGameUIManager* level = InGameUIManager::Instance();
  const PlayerManager* gorilla = PlayerManager::Instance();
  if (!level || !gorilla || !RewardedReady() || FullScreenAdShowing()) return nullptr;
  if (!extraTimeUsed_ && level->TimeValue < 15.0f) {
    if (GameObject* b = Reachable(world, "ExtraTime")) {
      extraTimeUsed_ = true;
      return b;
    }
  }
  if (!fullPowerUsed_ && gorilla->gorillaPower < 25.0f) {
    if (GameObject* b = Reachable(world, "FullPower")) {
      fullPowerUsed_ = true;
      return b;
    }
  }
  return nullptr;
}

GameObject* AutoplayPilot::ChooseStoreButton(World& world) {
  // Now and then a look at the next gorilla first.
  if (!storeBrowsed_) {
    storeBrowsed_ = true;
    if (GameObject* next = Reachable(world, "BTN_RIGHT"); next && Chance(0.4f)) return next;
  }
  // The gorilla shown is open: choose it.
  if (GameObject* play = Reachable(world, "PlayBtn")) return play;
  if (!Reachable(world, "BuyButton") && !Reachable(world, "WatchVideoButton")) return nullptr;
  // Locked: buy it when the coins are there (a press without them does nothing), now and
  // then unlock it by videos, else go back to an open gorilla.
  if (!storeBuyTried_) {
    storeBuyTried_ = true;
    if (GameObject* buy = Reachable(world, "BuyButton")) {
      ++summary_.purchases;
      return buy;
    }
  }
  if (storeVideosThisVisit_ < 2 && RewardedReady() && Chance(0.5f)) {
    if (GameObject* video = Reachable(world, "WatchVideoButton")) {
      ++storeVideosThisVisit_;
      ++summary_.videosWatched;
      return video;
    }
  }
  storeBuyTried_ = false;
  return Reachable(world, "BTN_LEFT");
}

GameObject* AutoplayPilot::ChooseMenuButton(World& world) {
  // A rewarded video plays to its end; any other full-screen ad is closed.
  if (RewardedShowing()) return nullptr;
  if (FullScreenAdShowing()) return Reachable(world, "Close");

  // Panels over the screen first: the daily reward, its result, an exit question.
  for (const char* name : {"ClaimButton", "CloseRewardButton", "NoButton"})
    if (GameObject* b = Reachable(world, name)) return b;

  // A level's result or pause panel.
  if (const InGameUIManager* level = InGameUIManager::Instance()) {
    const GameObject* win = level->WinScreen.Get();
    if (win && win->activeInHierarchy()) {
      const bool home = summary_.levelsWon % 4 == 0;  // back home now and then
      if (GameObject* b = Reachable(world, home ? "Home" : "Next")) return b;
    }
    for (const char* name : {"Retry", "Resume"})
      if (GameObject* b = Reachable(world, name)) return b;
    return nullptr;
  }

  // Level selection: the highest level the stored unlock opens, else the lowest shown.
  const int unlocked = std::max(keys::Get(keys::TotalUnlockLevels), 1);
  GameObject* levelButton = nullptr;
  int levelNumber = 0;
  for (GameObject* go : world.Objects()) {
    const int n = go ? LevelButtonNumber(go->name) : 0;
    if (n <= 0 || !Reachable(world, go->name)) continue;
    const bool better = levelButton == nullptr ||
                        (n <= unlocked ? (levelNumber > unlocked || n > levelNumber) : (levelNumber > unlocked && n < levelNumber));
    if (better) {
      levelButton = go;
      levelNumber = n;
    }
  }
  if (levelButton) return levelButton;

  if (GameObject* b = ChooseStoreButton(world)) return b;

  // The main menu: a coins video now and then, else on to play.
  if (!freeCoinsTried_ && Reachable(world, "PlayButton")) {
    freeCoinsTried_ = true;
    if (RewardedReady() && Chance(0.3f)) {
      if (GameObject* coins = Reachable(world, "FreeCoinsButton")) {
        ++summary_.videosWatched;
        return coins;
      }
    }
  }
  for (const char* name : {"PlayButton", "CloseButton", "Skip", "Play", "Start", "Continue"})
    if (GameObject* b = Reachable(world, name)) return b;
  return nullptr;
}

void AutoplayPilot::WalkMenus(World& world, InputSystem& input) {
  if (sincePress_ < kMenuPressDelay || sceneTime_ < kMenuPressDelay) return;
  GameObject* pick = ChooseMenuButton(world);
  if (!pick) return;
  PressPointerAt(input, *pick);
  ++summary_.menuPresses;
  sincePress_ = 0;
}

void AutoplayPilot::PressPointerAt(InputSystem& input, GameObject& button) {
  const auto* rect = button.GetComponent<RectTransform>();
  if (!rect) return;
  const Vector2 centre = rect->ScreenRect(Screen::size()).center();
  input.PointerDown(InputSystem::kMousePointer, centre);
  pointerDown_ = true;
}

}  // namespace aq
