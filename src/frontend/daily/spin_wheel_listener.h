#pragma once
// SpinWheelListener: the main menu's daily spin wheel. Once per spinCooldownHours the
// spin button spins the wheel; the chosen piece's Amount is paid into "coin" together
// with the spin time ("LastSpinTime"), and a countdown shows the time to the next spin.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/packages/wheel/wheel_of_fortune.h"
#include "platform/ui/ui_components.h"

namespace aq {

class SpinWheelListener : public Behaviour {
  AQ_COMPONENT(SpinWheelListener)
  using TimePoint = std::chrono::system_clock::time_point;

  Ref<WheelOfFortune> spinWheel;
  Ref<Button> Close_Btn;
  /// Its first child is the cooldown overlay.
  Ref<Button> spinButton;
  /// Its parent is the timer box.
  Ref<Text> timerText;
  int spinCooldownHours = 24;
  Ref<GameObject> Video_Not_Available_Panel;
  Ref<Text> Video_Tex;

  /// Decides whether the spin is free now; if not, starts the countdown. Runs on enable.
  void CheckSpinAvailability();
  /// The spin button.
  void Spin();
  void SubscribeEvents();
  void UnsubscribeEvents();
  /// Start action: locks the panel's buttons.
  void SpinStart();
  /// End action: keeps the spin time and starts the collection.
  void SpinEnd(const WheelPiece& piece);
  /// Pays rewValue coins (and stores the spin time with them) after 0.2 s.
  Routine WaitToCollect(int rewValue);
  /// Counts remainingTime seconds down on timerText, one step per second.
  Routine StartCooldown(float remainingTime);
  Routine Video_Not_Available();

  /// "LastSpinTime"'s text form of a local time: "YYYY-MM-DDTHH:MM:SS".
  [[nodiscard]] static std::string FormatSpinTime(TimePoint t);
  /// Reads that form back; nullopt when the text is not in it.
  [[nodiscard]] static std::optional<TimePoint> ParseSpinTime(std::string_view text);
  /// A countdown read-out: total hours (at least two digits), minutes and seconds.
  [[nodiscard]] static std::string CountdownText(double seconds);

  void OnEnable() override;

 private:
  void SetOverlayAndTimer(bool shown);
  void SetButtonsInteractable(bool interactable);
  void RunCooldown(float seconds);

  std::function<void()> OnSpinStart;
  std::function<void(const WheelPiece&)> OnSpinEnd;
  bool isFreeSpin = true;
  /// When the last spin ended (clock time) and when (game time), until it is paid.
  TimePoint spinEndedAt_{};
  double spinEndedGameTime_ = 0;
  RoutineId cooldown_;
};

}  // namespace aq
