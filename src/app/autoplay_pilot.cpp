#include "app/autoplay_pilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <regex>

#include <fmt/format.h>

#include "level/flow/in_game_ui_manager.h"
#include "level/gorilla/player_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/physics/colliders.h"
#include "platform/store/active_store.h"
#include "platform/store/store.h"
#include "platform/ui/ui_components.h"

namespace aq {

namespace {
constexpr float kPressEvery = 0.7f;       // seconds between attack presses (the lock is 1 s)
constexpr float kMenuPressDelay = 1.2f;   // a player reads a menu before pressing
constexpr float kProgressWindow = 0.8f;   // seconds over which being stuck is judged
constexpr float kStuckDistance = 0.6f;    // moved less than this while pushing: blocked
constexpr float kSpecialRange = 12.0f;    // use a charge when the target is this close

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

bool IsPressable(const GameObject& go) {
  const auto* button = go.GetComponent<Button>();
  return go.activeInHierarchy() && button && button->interactable && go.GetComponent<RectTransform>();
}
}  // namespace

AutoplayPilot::AutoplayPilot(Engine& engine) : engine_(engine) {}

std::string AutoplayPilot::SummaryLine() const {
  return fmt::format("won {}, lost {}, {} attacks, {} special presses, {} menu presses", summary_.levelsWon,
                     summary_.levelsLost, summary_.attacks, summary_.specialPresses, summary_.menuPresses);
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
    if (holding_) input->ReleaseJoystick();
    holding_ = false;
  }
  sceneTime_ += dt;
  sincePress_ += dt;
  if (PlayerManager::Instance() && InGameUIManager::Instance()) PlayLevel(world, *input, dt);
  else WalkMenus(world, *input);
}

GameObject* AutoplayPilot::NearestTarget(World& world, const Vector3& from) {
  const TypeInfo* marker = TypeRegistry::Find("MapMarker");
  GameObject* best = nullptr;
  GameObject* fallback = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  float fallbackDistance = bestDistance;
  for (GameObject* go : world.Objects()) {
    if (!go || !go->activeInHierarchy() || go->IsMarkedForDestroy()) continue;
    const float d = Math::Distance(from, go->transform()->position());
    if (marker && go->GetComponent(*marker)) {
      if (d < bestDistance) {
        bestDistance = d;
        best = go;
      }
    } else if (Smashable(*go) && d < fallbackDistance) {
      fallbackDistance = d;
      fallback = go;
    }
  }
  return best ? best : fallback;
}

void AutoplayPilot::PlayLevel(World& world, InputSystem& input, float dt) {
  NoteResult(world);
  InGameUIManager* level = InGameUIManager::Instance();
  PlayerManager* gorilla = PlayerManager::Instance();
  if (!level || !gorilla || !gorilla->gameObject()) return;

  // A result or pause panel: the pilot presses its way on like a player.
  for (const Ref<GameObject>* panel : {&level->WinScreen, &level->LooseScreen, &level->PauseScreen}) {
    if (GameObject* p = panel->Get(); p && p->activeInHierarchy()) {
      if (holding_) input.ReleaseJoystick();
      holding_ = false;
      WalkMenus(world, input);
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
  Vector3 forward = body->forward();
  forward.y = 0;
  const float error = distance > 1e-3f ? HeadingError(forward, toTarget) : 0.0f;
  const float reach = HalfFootprint(*target) + 5.0f;
  const bool inReach = distance < reach && std::fabs(error) < 35.0f;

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
  if (!inReach) stick.y = std::fabs(error) < 60.0f ? 1.0f : 0.25f;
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
    resultNoted_ = true;
  } else if (loose && loose->activeInHierarchy()) {
    ++summary_.levelsLost;
    resultNoted_ = true;
  }
}

void AutoplayPilot::WalkMenus(World& world, InputSystem& input) {
  if (sincePress_ < kMenuPressDelay || sceneTime_ < kMenuPressDelay) return;
  // The buttons that lead on toward play, in the order a player would take them.
  static const char* const kOnward[] = {"Resume", "Next", "Play", "Choose", "Select", "Start", "Skip", "Continue", "Retry"};
  static const std::regex kLevelButton("Level([0-9]+)");
  // Level buttons: the highest one the stored unlock opens, else the lowest shown.
  const int unlocked = std::max(ActiveStore().GetInt("TotalUnlockLevels", 1), 1);
  GameObject* onward = nullptr;
  int onwardRank = static_cast<int>(std::size(kOnward));
  GameObject* level = nullptr;
  int levelNumber = 0;
  for (GameObject* go : world.Objects()) {
    if (!go || !IsPressable(*go)) continue;
    std::smatch m;
    if (std::regex_match(go->name, m, kLevelButton)) {
      const int n = std::stoi(m[1].str());
      const bool better = level == nullptr || (n <= unlocked ? (levelNumber > unlocked || n > levelNumber) : (levelNumber > unlocked && n < levelNumber));
      if (better) {
        level = go;
        levelNumber = n;
      }
      continue;
    }
    for (int rank = 0; rank < onwardRank; ++rank) {
      if (go->name == kOnward[rank]) {
        onward = go;
        onwardRank = rank;
        break;
      }
    }
  }
  GameObject* pick = level ? level : onward;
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
