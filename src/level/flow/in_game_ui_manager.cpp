/*
 * Runs the level from the first frame to its result panel. Start picks the layout and target count
 * from stored keys, then Update counts down and tests for time-out before it tests for success.
 * The flags isOnce, isOnce1 and failed_ keep the two outcomes apart: once one is recorded, the
 * other is refused. Success hands over to the StartRoaring coroutine, whose waits run on scaled
 * time, while the button handlers set the time scale and load scenes.
 */
#include "level/flow/in_game_ui_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "ads/ad_wrapper.h"
#include "level/gorilla/player_manager.h"
#include "level/level_calls.h"
#include "platform/anim/animator.h"
#include "platform/audio/sound_player.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/scene/scene_system.h"
#include "progress/stored_keys.h"

namespace aq {

namespace {
// Without a live ad wrapper the request is dropped and the button still does its work.
void RequestInterstitial() {
  if (AD_Wrapper* ads = AD_Wrapper::instance.Get()) ads->ShowInterstitial();
}
}  // namespace

SingleInstance<InGameUIManager> InGameUIManager::_instance;

AQ_DEFINE_TYPE(InGameUIManager, Behaviour)
void InGameUIManager::Reflect(TypeBuilder<InGameUIManager>& t) {
  t.StaticField("_instance", &InGameUIManager::_instance)
      .Field("PauseScreen", &InGameUIManager::PauseScreen)
      .Field("PlayAreaScreen", &InGameUIManager::PlayAreaScreen)
      .Field("WinScreen", &InGameUIManager::WinScreen)
      .Field("LooseScreen", &InGameUIManager::LooseScreen)
      .Field("TargetsValue", &InGameUIManager::TargetsValue)
      .Field("TargetAchived", &InGameUIManager::TargetAchived)
      .Field("TimeValue", &InGameUIManager::TimeValue)
      .Field("TargetTex", &InGameUIManager::TargetTex)
      .Field("TimerTex", &InGameUIManager::TimerTex)
      .Field("levelManager", &InGameUIManager::levelManager)
      .Field("isTimeOrHealth", &InGameUIManager::isTimeOrHealth)
      .Field("isOnce", &InGameUIManager::isOnce)
      .Field("isOnce1", &InGameUIManager::isOnce1)
      .Field("isWin", &InGameUIManager::isWin)
      .Field("isRoaring", &InGameUIManager::isRoaring)
      .Method("StartRoaring", &InGameUIManager::StartRoaring)
      .Method("PausePress", &InGameUIManager::PausePress)
      .Method("ResumePress", &InGameUIManager::ResumePress)
      .Method("RetryPress", &InGameUIManager::RetryPress)
      .Method("HomePress", &InGameUIManager::HomePress)
      .Method("NextLevel", &InGameUIManager::NextLevel)
      .Method("RateUsPress", &InGameUIManager::RateUsPress)
      .Method("MoreGames", &InGameUIManager::MoreGames);
}

InGameUIManager* InGameUIManager::Instance() { return _instance.GetOrFind(); }

void InGameUIManager::SetInstance(InGameUIManager* value) { _instance.Set(value); }

void InGameUIManager::OnDestroy() { _instance.Unregister(this); }

void InGameUIManager::Start() {
  if (SoundPlayer* player = SoundPlayer::Instance()) {
    player->StopMusic("Music1");
    player->PlayMusic("Ingame");
    player->PlaySound("Gorilla1");
  }
  ActivateStoredLayout();
  // An absent or non-positive target would win the level on its first frame.
  const int stored = keys::Get(keys::TargetValue);
  if (stored < 1) LogError(fmt::format("TargetValue {} is below 1; the level needs 1 target", stored));
  TargetsValue = std::max(stored, 1);
}

// Level n uses element n - 1, and a stored level out of range is logged and clamped. With 10
// layouts, level 12 gives index 11, clamped to 9, so level 10 is played; level 0 gives index 0.
void InGameUIManager::ActivateStoredLayout() {
  const int level = keys::Get(keys::CurrentLevel);
  const int count = static_cast<int>(levelManager.size());
  if (count == 0) {
    LogError("InGameUIManager.levelManager holds no level layouts");
    return;
  }
  const int index = std::clamp(level - 1, 0, count - 1);
  if (index != level - 1)
    LogError(fmt::format("CurrentLevel {} is outside 1..{}; playing level {}", level, count, index + 1));
  SetActiveIfPresent(levelManager[static_cast<std::size_t>(index)], true);
}

// Rounding comes before the split into minutes, so 59.6 reads "1:00" and not "0:60". Negative
// values read "0:00".
std::string InGameUIManager::FormatTime(float seconds) {
  const int total = std::max(Math::RoundToInt(seconds), 0);
  return fmt::format("{}:{:02}", total / 60, total % 60);
}

void InGameUIManager::Update() {
  TimeValue -= Time::deltaTime();
  // After the success this label is left alone, or "Target Completed" would be overwritten on the
  // next frame.
  if (!isOnce1) {
    if (Text* label = TargetTex.Get()) label->SetText(fmt::format("{} / {}", TargetAchived, TargetsValue));
  }
  if (Text* label = TimerTex.Get()) label->SetText(FormatTime(TimeValue));

  if (TimeValue <= 0) {
    TimeValue = 0;
    // A won level keeps its victory sequence running to the success panel.
    if (!isOnce1) {
      // Time is held at 0 on every frame after the time-out, while isOnce limits the panel and the
      // sound to one showing.
      Time::SetTimeScale(0);
      if (!isOnce) {
        SetActiveIfPresent(LooseScreen, true);
        PlayLevelSound("levelFailed");
        isOnce = true;
      }
    }
  }
  // Tested after the time-out, so a last target that falls on the frame the clock reaches zero
  // counts as a failure: isOnce is already set and HasFailed refuses the win.
  if (TargetAchived >= TargetsValue && !isOnce1 && !HasFailed()) HandleSuccess();
}

bool InGameUIManager::MarkFailed() {
  if (isOnce1) return false;
  failed_ = true;
  return true;
}

// Setting isOnce1 first keeps the rewards to one payment, as Update tests it before calling here.
void InGameUIManager::HandleSuccess() {
  isOnce1 = true;
  const int level = keys::Get(keys::CurrentLevel);
  // Only winning the newest unlocked level opens another: level 3 with 3 unlocked stores 4, while
  // replaying level 2 changes nothing.
  if (level == keys::Get(keys::TotalUnlockLevels)) keys::Set(keys::TotalUnlockLevels, Math::SaturatingAdd(level, 1));
  keys::Add(keys::Count, 1);
  keys::Add(keys::DiscountCount, 1);
  keys::Add(keys::TotalCoins, 1000);
  if (PlayerManager* gorilla = PlayerManager::Instance()) gorilla->HideAttackButtons();
  StartCoroutine(StartRoaring());
  if (Text* label = TargetTex.Get()) label->SetText("Target Completed");
}

// If time runs at normal speed at the start, the first second is real time and the other two, at
// scale 0.3, take about 3.3 real seconds each, so the panel appears after roughly 7.7 seconds.
Routine InGameUIManager::StartRoaring() {
  if (PlayerManager* gorilla = PlayerManager::Instance()) {
    gorilla->HideAttackButtons();
    gorilla->isAttack = true;
  }
  isRoaring = true;
  isWin = true;
  // A delayed call by name that no component of the gorilla level answers, so it does nothing.
  Invoke("LateCallGorillaSound", 3.0f);
  co_await WaitForSeconds{1.0f};
  Time::SetTimeScale(0.3f);
  if (PlayerManager* gorilla = PlayerManager::Instance()) {
    if (Animator* anim = gorilla->animator.Get()) anim->SetTrigger("isWin");
  }
  co_await WaitForSeconds{1.0f};
  if (SoundPlayer* player = SoundPlayer::Instance()) {
    player->StopMusic("Ingame");
    player->PlaySound("Win");
  }
  // Only the displayed clock gains from this, because a won level no longer times out.
  TimeValue += 5.0f;
  co_await WaitForSeconds{1.0f};
  SetActiveIfPresent(WinScreen, true);
  Time::SetTimeScale(0);
}

void InGameUIManager::PausePress() {
  PlayLevelSound("Button_Click");
  SetActiveIfPresent(PauseScreen, true);
  // Stops the countdown and the coroutine waits with it, as both follow scaled time.
  Time::SetTimeScale(0);
  RequestInterstitial();
}

void InGameUIManager::ResumePress() {
  PlayLevelSound("Button_Click");
  Time::SetTimeScale(1);
  SetActiveIfPresent(PauseScreen, false);
}

void InGameUIManager::RetryPress() {
  PlayLevelSound("Button_Click");
  // The pause and result panels leave time at 0, so the scale returns to 1 before the scene is
  // reloaded.
  Time::SetTimeScale(1);
  SceneManager::ReloadScene();
  RequestInterstitial();
}

void InGameUIManager::HomePress() {
  PlayLevelSound("Button_Click");
  if (SoundPlayer* player = SoundPlayer::Instance()) player->StopMusic("Ingame");
  Time::SetTimeScale(1);
  SceneManager::LoadScene("MainMenu");
  RequestInterstitial();
}

void InGameUIManager::NextLevel() {
  PlayLevelSound("Button_Click");
  Time::SetTimeScale(1);
  SceneManager::LoadScene("GorillaSelection");
  RequestInterstitial();
}

void InGameUIManager::RateUsPress() {
  PlayLevelSound("Button_Click");
  // Overwrites the same stored counter that HandleSuccess raises by 1 for each win.
  keys::Set(keys::Count, 10);
}

void InGameUIManager::MoreGames() { PlayLevelSound("Button_Click"); }

}  // namespace aq
