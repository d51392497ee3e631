#pragma once
// DailyRewards: a calendar of day rewards, one claim per day. A day becomes claimable
// hoursBetweenClaims after the last claim; a claim later than hoursUntilReset after the
// last one starts again at day 1, and after the last day the calendar starts again at
// day 1 too. Its state (last claimed day and time) lives in the store under its own
// keys. Time is the platform clock plus a debug offset, read once per TickTime.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/packages/daily_rewards/daily_reward.h"
#include "platform/packages/daily_rewards/notification.h"

namespace aq {

class DailyRewards : public Behaviour {
  AQ_COMPONENT(DailyRewards)
  using TimePoint = std::chrono::system_clock::time_point;

  /// One reward per day, day 1 first.
  std::vector<DailyReward> rewards;
  /// Hours from a claim until the next day is claimable.
  float hoursBetweenClaims = 24.0f;
  /// Hours after a claim from which the streak is lost and day 1 comes next; 0 or less: never.
  float hoursUntilReset = 48.0f;
  /// Prefix of the calendar's stored keys ("<prefix>LastClaimTime", "<prefix>LastClaimDay").
  std::string keyPrefix = "DailyRewards.";
  /// Debug offset added to the clock, seconds.
  int debugOffsetSeconds = 0;
  /// The day claimable now (from 1), 0 when none; set by CheckRewards.
  int availableReward = 0;
  /// The last claimed day of the running streak, 0 when none; set by CheckRewards.
  int lastReward = 0;

  /// Raised by ClaimPrize with the claimed day, after the claim is stored.
  Notification<int> onClaimPrize;
  /// Raised once when the calendar has read its state (error true when it has no
  /// rewards). A listener added after that is called at once with the same flag.
  void AddInitializeListener(const void* owner, std::function<void(bool)> listener);
  void RemoveInitializeListener(const void* owner) { onInitialize_.Remove(owner); }

  /// Number of days of the calendar.
  [[nodiscard]] int DayCount() const { return static_cast<int>(rewards.size()); }
  /// The reward of a day (from 1); nullptr outside the calendar.
  [[nodiscard]] const DailyReward* GetReward(int day) const;

  /// Recomputes availableReward and lastReward from the clock and the stored state.
  void CheckRewards();
  /// Claims the claimable day: stores it with the time, then raises onClaimPrize. Nothing
  /// (one log line) when no day is claimable.
  void ClaimPrize();
  /// Time until the next day becomes claimable; 0 or less when one is (or none was ever claimed).
  [[nodiscard]] std::chrono::seconds TimeUntilNextReward() const;
  /// TimeUntilNextReward as "HH:MM:SS", the hours in total (at least two digits);
  /// "00:00:00" when nothing is left.
  [[nodiscard]] std::string GetFormattedTimeToNextReward() const;
  /// Reads the clock (plus the debug offset); call once per frame.
  void TickTime();
  /// The calendar's time now (as of the last TickTime).
  [[nodiscard]] TimePoint Now() const { return now_; }
  /// Forgets every claim (the stored keys too): day 1 is claimable next.
  void Reset();

  /// Time of the last claim; nullopt when none.
  [[nodiscard]] std::optional<TimePoint> LastRewardTime() const { return lastRewardTime_; }
  void SetLastRewardTime(TimePoint t) { lastRewardTime_ = t; }
  /// Adds to the debug offset (negative goes back), seconds; the clock is read again.
  void AddDebugTime(int seconds);
  void SetDebugTime(int seconds);

  void Awake() override;
  void Start() override;

 private:
  void Load();
  [[nodiscard]] std::string KeyTime() const { return keyPrefix + "LastClaimTime"; }
  [[nodiscard]] std::string KeyDay() const { return keyPrefix + "LastClaimDay"; }

  std::optional<TimePoint> lastRewardTime_;
  int storedDay_ = 0;
  TimePoint now_{};
  bool initialized_ = false;
  bool initError_ = false;
  Notification<bool> onInitialize_;
};

}  // namespace aq
