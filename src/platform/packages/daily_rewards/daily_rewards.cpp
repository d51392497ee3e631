/*
 * Works out which calendar day can be claimed from the last claim's day and time, kept in the
 * active store. Load brings that pair into memory, TickTime samples the clock into now_, and
 * CheckRewards compares the two; ClaimPrize repeats the check, stores the new pair and tells its
 * listeners. Checks and countdowns use now_ rather than the clock, so they are only as fresh as
 * the last TickTime.
 */
#include "platform/packages/daily_rewards/daily_rewards.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/services/clock.h"
#include "platform/services/services.h"
#include "platform/store/active_store.h"

namespace aq {
namespace {

using std::chrono::seconds;

// Whole seconds since the epoch; TimePoint::min() and max() fit without overflow.
long long EpochSeconds(DailyRewards::TimePoint t) {
  // Floor rounds down before the epoch too: half a second before it gives -1, not 0.
  return std::chrono::floor<seconds>(t).time_since_epoch().count();
}

// 1.5 hours gives 5400. NaN or infinity gives 0, which CheckRewards takes as no wait between
// claims, or as no reset.
long long HoursToSeconds(float hours) {
  if (!std::isfinite(hours)) return 0;
  constexpr double kMax = 100.0 * 365 * 24;  // a century is plenty for any cooldown
  return static_cast<long long>(std::llround(std::clamp(static_cast<double>(hours), -kMax, kMax) * 3600.0));
}

}  // namespace

AQ_DEFINE_TYPE(DailyRewards, Behaviour)
void DailyRewards::Reflect(TypeBuilder<DailyRewards>& t) {
  t.Field("rewards", &DailyRewards::rewards)
      .Field("hoursBetweenClaims", &DailyRewards::hoursBetweenClaims)
      .Field("hoursUntilReset", &DailyRewards::hoursUntilReset)
      .Field("keyPrefix", &DailyRewards::keyPrefix)
      .Field("debugOffsetSeconds", &DailyRewards::debugOffsetSeconds)
      .Field("availableReward", &DailyRewards::availableReward)
      .Field("lastReward", &DailyRewards::lastReward)
      .Method("CheckRewards", &DailyRewards::CheckRewards)
      .Method("ClaimPrize", &DailyRewards::ClaimPrize)
      .Method("TickTime", &DailyRewards::TickTime)
      .Method("Reset", &DailyRewards::Reset)
      .Method("AddDebugTime", &DailyRewards::AddDebugTime)
      .Method("SetDebugTime", &DailyRewards::SetDebugTime);
}

// CheckRewards needs both the stored claim and a sampled time, so it comes last.
void DailyRewards::Awake() {
  Load();
  TickTime();
  CheckRewards();
}

// The flag is set before the raise: a listener added by another listener is then called at once,
// and Raise, walking a copy, does not call it again.
void DailyRewards::Start() {
  initialized_ = true;
  initError_ = rewards.empty();
  if (initError_) LogError("DailyRewards on " + std::string(gameObject() ? gameObject()->name : "?") +
                           ": the calendar has no rewards; add days to its rewards");
  onInitialize_.Raise(initError_);
}

void DailyRewards::AddInitializeListener(const void* owner, std::function<void(bool)> listener) {
  // Called before the move below, which would leave the listener unusable.
  if (initialized_ && listener) listener(initError_);
  onInitialize_.Add(owner, std::move(listener));
}

void DailyRewards::Load() {
  Store& store = ActiveStore();
  storedDay_ = std::max(0, store.GetInt(KeyDay(), 0));
  lastRewardTime_.reset();
  const std::string text = store.GetString(KeyTime(), "");
  if (text.empty()) return;
  long long secs = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), secs);
  // from_chars stops at the first character that is not a digit, so the end is checked too;
  // otherwise "12x" would pass as 12.
  if (ec != std::errc{} || end != text.data() + text.size()) {
    LogError("DailyRewards: the stored claim time \"" + text + "\" under " + KeyTime() +
             " is unreadable; the calendar starts again at day 1");
    storedDay_ = 0;
    return;
  }
  lastRewardTime_ = Clock::AddSaturated(TimePoint{}, seconds{secs});
}

const DailyReward* DailyRewards::GetReward(int day) const {
  if (day < 1 || day > DayCount()) return nullptr;
  return &rewards[static_cast<std::size_t>(day - 1)];
}

void DailyRewards::TickTime() {
  now_ = Clock::AddSaturated(Services::Get().GetClock().LocalNow(), seconds{debugOffsetSeconds});
}

void DailyRewards::AddDebugTime(int secs) {
  // Summed in 64 bits, so the total cannot overflow before it is clamped to int.
  const long long sum = static_cast<long long>(debugOffsetSeconds) + secs;
  SetDebugTime(static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max())));
}

void DailyRewards::SetDebugTime(int secs) {
  // Only the time is refreshed; availableReward keeps its value until the next CheckRewards.
  debugOffsetSeconds = secs;
  TickTime();
}

void DailyRewards::CheckRewards() {
  // Capped in case the calendar now has fewer days than were claimed.
  lastReward = std::min(storedDay_, DayCount());
  availableReward = 0;
  if (rewards.empty()) return;
  if (!lastRewardTime_) {
    lastReward = 0;
    availableReward = 1;
    return;
  }
  // With the default 24 and 48 hours and day 3 of 7 claimed, 20 hours offers nothing, 30 hours
  // offers day 4 and 50 hours offers day 1. A clock set back makes this negative, which offers
  // nothing under a positive wait.
  const long long elapsed = EpochSeconds(now_) - EpochSeconds(*lastRewardTime_);
  if (elapsed < HoursToSeconds(hoursBetweenClaims)) return;
  const long long resetAfter = HoursToSeconds(hoursUntilReset);
  if ((resetAfter > 0 && elapsed >= resetAfter) || lastReward >= DayCount()) {
    lastReward = 0;  // a missed day, or the calendar's end: the streak starts again
    availableReward = 1;
    return;
  }
  availableReward = lastReward + 1;
}

void DailyRewards::ClaimPrize() {
  // Checked afresh, because availableReward is a public field and may be stale.
  CheckRewards();
  if (availableReward <= 0) {
    Log("DailyRewards: no day to claim yet");
    return;
  }
  const int day = availableReward;
  lastRewardTime_ = now_;
  storedDay_ = day;
  // The time first: a claim cut short after it waits a day rather than paying twice.
  Store& store = ActiveStore();
  store.SetString(KeyTime(), std::to_string(EpochSeconds(now_)));
  store.SetInt(KeyDay(), day);
  lastReward = day;
  availableReward = 0;
  // Raised last, so listeners see the claim already stored and availableReward at 0.
  onClaimPrize.Raise(day);
}

std::chrono::seconds DailyRewards::TimeUntilNextReward() const {
  if (!lastRewardTime_) return seconds{0};
  // Goes negative once the wait is over: 30 hours after a claim with a 24-hour wait gives -21600.
  const long long left = EpochSeconds(*lastRewardTime_) + HoursToSeconds(hoursBetweenClaims) - EpochSeconds(now_);
  return seconds{left};
}

std::string DailyRewards::GetFormattedTimeToNextReward() const {
  const long long left = std::max<long long>(0, TimeUntilNextReward().count());
  // Hours are not wrapped into days: 90061 seconds gives "25:01:01".
  return fmt::format("{:02}:{:02}:{:02}", left / 3600, (left / 60) % 60, left % 60);
}

void DailyRewards::Reset() {
  Store& store = ActiveStore();
  store.SetString(KeyTime(), "");
  store.SetInt(KeyDay(), 0);
  lastRewardTime_.reset();
  storedDay_ = 0;
  CheckRewards();
}

}  // namespace aq
