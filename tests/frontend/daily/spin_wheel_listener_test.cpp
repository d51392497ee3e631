// The spin wheel's countdown text and its payout: the prize and the spin time are stored
// together, the prize saturating at the 32-bit limit.
#include "frontend/daily/spin_wheel_listener.h"

#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/services/manual_clock.h"
#include "platform/services/services.h"
#include "platform/store/active_store.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

TEST(SpinCountdownText, ShowsTheTotalHoursWithAtLeastTwoDigits) {
  // Hours do not roll over into days: 360000 s is 100 hours. Part seconds are dropped, so 86399.8
  // shows 23:59:59, yet 59.9996 counts as a full minute, which fits rounding to milliseconds
  // first. Negative and NaN inputs show zero.
  const std::pair<double, const char*> cases[] = {
      {86400.0, "24:00:00"},    {86399.8, "23:59:59"}, {93600.0, "26:00:00"},
      {360000.0, "100:00:00"},  {59.9996, "00:01:00"}, {0.0004, "00:00:00"},
      {-5.0, "00:00:00"},       {std::nan(""), "00:00:00"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(SpinWheelListener::CountdownText(seconds), text) << seconds;
}

class SpinPayoutTest : public EngineFixture {};

TEST_F(SpinPayoutTest, ThePrizeAndTheSpinTimeAreWrittenTogetherAtThePayout) {
  StartEngine();
  const auto spinTime = std::chrono::system_clock::time_point{std::chrono::seconds{1767603600}};
  // SetClock takes ownership and returns the installed clock; the cast gets back the type that can
  // be advanced.
  auto& clock = static_cast<ManualClock&>(Services::Get().SetClock(std::make_unique<ManualClock>(spinTime)));
  GameObject* go = world().CreateGameObject("Spin");
  auto* wheel = go->AddComponent<WheelOfFortune>();
  // A single piece with a prize of 500 leaves no doubt about the result. Starting 100 below the
  // limit, the payout has to saturate.
  wheel->pieces.push_back({"", "", 500, 1.0f, Color{1, 1, 1, 1}, 0});
  go->SetActive(false);
  auto* listener = go->AddComponent<SpinWheelListener>();
  listener->spinWheel = wheel;
  go->SetActive(true);
  ActiveStore().SetInt("coin", std::numeric_limits<int>::max() - 100);

  listener->Spin();
  wheel->FinishSpin();
  // Moving the clock between stop and payout tells the two times apart: the stored time must be
  // that of the spin, not one second later.
  clock.Advance(std::chrono::seconds{1});  // the payout comes later than the stop
  Frames(6);                               // 0.1 s: still waiting
  EXPECT_FALSE(ActiveStore().HasKey("LastSpinTime"));
  EXPECT_EQ(ActiveStore().GetInt("coin"), std::numeric_limits<int>::max() - 100);
  // Fourteen frames in total, about 0.23 s, so the payout delay lies between 0.1 s and that.
  Frames(8);
  EXPECT_EQ(ActiveStore().GetInt("coin"), std::numeric_limits<int>::max());
  const std::string stored = ActiveStore().GetString("LastSpinTime");
  EXPECT_EQ(SpinWheelListener::ParseSpinTime(stored), spinTime) << stored;
  EXPECT_EQ(stored, SpinWheelListener::FormatSpinTime(spinTime));
}

}  // namespace
}  // namespace aq::test
