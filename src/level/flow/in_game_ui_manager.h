#pragma once
// The level flow of the level scene: activates the stored level's layout, runs the
// countdown, shows the target progress and the time left, ends the level on time-out
// (failure panel) or on reaching the target (rewards, unlock, victory sequence, success
// panel), and serves the buttons of the pause and result panels.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/single_instance.h"
#include "platform/ui/ui_components.h"

namespace aq {

class InGameUIManager : public Behaviour {
  AQ_COMPONENT(InGameUIManager)
  /// The cached level flow; when empty, the first live one found (then cached), or nullptr.
  [[nodiscard]] static InGameUIManager* Instance();
  static void SetInstance(InGameUIManager* value);

  Ref<GameObject> PauseScreen;
  /// In-play panel; no operation toggles it.
  Ref<GameObject> PlayAreaScreen;
  Ref<GameObject> WinScreen;
  /// Failure panel; the gorilla's death routine shows it too.
  Ref<GameObject> LooseScreen;
  /// Target count of this level, read from "TargetValue" at level start (at least 1).
  int TargetsValue = 0;
  /// Targets destroyed so far; raised by the target marker's removal.
  int TargetAchived = 0;
  /// Countdown, seconds of scaled time.
  float TimeValue = 120.0f;
  Ref<Text> TargetTex;
  Ref<Text> TimerTex;
  /// Level layouts: element n - 1 belongs to level n; all inactive in the scene.
  std::vector<Ref<GameObject>> levelManager;
  /// Not used by any operation.
  bool isTimeOrHealth = false;
  /// Set when the victory sequence starts; armed enemies stop shooting.
  bool isWin = false;
  /// Set when the victory sequence starts; attack routines then keep the buttons hidden.
  bool isRoaring = false;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// The victory sequence, 3 s of scaled time ending on the success panel.
  Routine StartRoaring();

  void PausePress();
  void ResumePress();
  void RetryPress();
  void HomePress();
  void NextLevel();
  void RateUsPress();
  void MoreGames();

  /// Time label text for a countdown value: M:SS of the rounded seconds (75.4 reads "1:15").
  [[nodiscard]] static std::string FormatTime(float seconds);
  /// True once the level ended in failure (time-out or the gorilla's death).
  [[nodiscard]] bool HasFailed() const { return isOnce || failed_; }
  /// True once the success has been handled.
  [[nodiscard]] bool HasSucceeded() const { return isOnce1; }
  /// The gorilla died: the level can no longer be won. False when it was already won,
  /// in which case the first result stands and the death ends nothing.
  bool MarkFailed();

 private:
  static SingleInstance<InGameUIManager> _instance;
  /// The time-out (or death) has been handled.
  bool isOnce = false;
  /// The success has been handled.
  bool isOnce1 = false;
  /// The gorilla died before the success.
  bool failed_ = false;

  void HandleSuccess();
  void ActivateStoredLayout();
};

}  // namespace aq
