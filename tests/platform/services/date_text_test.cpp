#include "platform/services/date_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace aq {
namespace {
using namespace std::chrono_literals;
using TimePoint = std::chrono::system_clock::time_point;

// Runs the body of a test in a given local time zone (a POSIX rule, no zone files needed).
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> old_;
};

constexpr const char* kUtc = "UTC0";
// Daylight saving from the second Sunday of March to the first Sunday of November.
constexpr const char* kEastern = "EST5EDT,M3.2.0,M11.1.0";

TimePoint At(std::int64_t unixSeconds) { return TimePoint{std::chrono::seconds{unixSeconds}}; }

TEST(GeneralDateText, FormatsLocalTimeAsMonthDayYearOn24Hours) {
  struct Case {
    const char* tz;
    TimePoint t;
    const char* text;
  };
  const Case cases[] = {
      {kUtc, At(0), "01/01/1970 00:00:00"},
      {kUtc, At(1709251199), "02/29/2024 23:59:59"},
      {kUtc, At(1709251199) + 999ms, "02/29/2024 23:59:59"},  // fractions are dropped
      {kUtc, At(0) - 1ms, "12/31/1969 23:59:59"},             // toward the past
      {kEastern, At(0), "12/31/1969 19:00:00"},
      {kEastern, At(1720000000), "07/03/2024 05:46:40"},  // summer time
  };
  for (const auto& c : cases) {
    const ScopedTimeZone zone(c.tz);
    EXPECT_EQ(FormatGeneral(c.t), c.text) << c.tz;
    EXPECT_EQ(ParseGeneral(c.text), std::chrono::floor<std::chrono::seconds>(c.t)) << c.text;
  }
}

TEST(GeneralDateText, RoundTripsToTheSecondAcrossTheYearAndClockChanges) {
  const ScopedTimeZone zone(kEastern);
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  // 2024-03-10 07:00 UTC is 02:00 EST, when clocks jump to 03:00 EDT; 2024-11-03 06:00 UTC
  // is 02:00 EDT, when clocks go back to 01:00 EST.
  const TimePoint springJump = At(1710054000);
  const TimePoint fallBack = At(1730613600);
  const TimePoint moments[] = {now,           At(0),         At(-86400 * 365),    At(951782400) /* 2000-02-29 */,
                               springJump - 1s, springJump, springJump + 1s, fallBack - 1h - 1s,
                               fallBack - 1s, fallBack + 1h, At(4102444800) /* 2100 */, At(-5'000'000'000)};
  for (const TimePoint t : moments) {
    const std::string text = FormatGeneral(t);
    EXPECT_EQ(ParseGeneral(text), t) << text;
  }
  // The hour after the clocks go back is written as the hour before it; the text reads as
  // the earlier of the two moments.
  EXPECT_EQ(FormatGeneral(fallBack), FormatGeneral(fallBack - 1h));
  EXPECT_EQ(ParseGeneral(FormatGeneral(fallBack + 30min)), fallBack - 30min);
}

TEST(GeneralDateText, MalformedTextReadsAsNothing) {
  const ScopedTimeZone zone(kUtc);
  const std::string malformed[] = {
      "",
      "01/02/2024",
      "1/02/2024 10:00:00",
      "01/2/2024 10:00:00",
      "01/02/24 10:00:00",
      "01/02/2024 1:00:00",
      "00/10/2024 10:00:00",
      "13/10/2024 10:00:00",
      "02/30/2024 10:00:00",
      "02/29/2023 10:00:00",
      "04/31/2024 10:00:00",
      "01/00/2024 10:00:00",
      "01/01/0000 10:00:00",
      "12/31/2024 24:00:00",
      "12/31/2024 23:60:00",
      "12/31/2024 23:59:60",
      "12-31-2024 23:59:59",
      "12/31/2024T23:59:59",
      " 12/31/2024 23:59:59",
      "12/31/2024 23:59:59 ",
      "12/31/2024 11:59:59 PM",
      "12/31/2024 23:59:5x",
      "+1/31/2024 23:59:59",
      "-1/31/2024 23:59:59",
      "12/31/2024 23:59:-1",
      std::string("12/31/2024 23:59:5\0", 19),
      "2024-12-31 23:59:59",
      "01/01/9999 00:00:00",  // beyond what the clock can hold
      "01/01/1600 00:00:00",
  };
  for (const auto& text : malformed) EXPECT_EQ(ParseGeneral(text), std::nullopt) << '"' << text << '"';
  EXPECT_NE(ParseGeneral("02/29/2000 12:00:00"), std::nullopt);
  EXPECT_NE(ParseGeneral("01/01/2200 00:00:00"), std::nullopt);
}

TEST(GeneralDateText, ATimeSkippedByTheClockChangeStillReads) {
  const ScopedTimeZone zone(kEastern);
  // 02:30 does not exist on 2024-03-10; it is read as a moment of that morning.
  const auto t = ParseGeneral("03/10/2024 02:30:00");
  ASSERT_NE(t, std::nullopt);
  EXPECT_GE(*t, At(1710054000) - 1h);
  EXPECT_LE(*t, At(1710054000) + 1h);
}

TEST(LocalIsoDateText, RoundTripsToTheSecondInEveryZoneAndRefusesOtherForms) {
  for (const char* tz : {kUtc, kEastern}) {
    const ScopedTimeZone zone(tz);
    for (const TimePoint t : {At(0), At(1709251199), At(1720000000), At(4102444800)}) {
      const std::string text = FormatLocalIso(t);
      ASSERT_EQ(text.size(), 19u) << text;
      EXPECT_EQ(ParseLocalIso(text), t) << tz << " " << text;
    }
  }
  const ScopedTimeZone zone(kUtc);
  EXPECT_EQ(FormatLocalIso(At(1709251199) + 999ms), "2024-02-29T23:59:59");
  for (const std::string text : {"", "2024-02-30T10:00:00", "2024-12-31 23:59:59", "12/31/2024 23:59:59",
                                 "2024-12-31T24:00:00", "2024-1-31T10:00:00", "2024-12-31T10:00:00Z",
                                 "garbage-garbage-gar"})
    EXPECT_EQ(ParseLocalIso(text), std::nullopt) << '"' << text << '"';
}

}  // namespace
}  // namespace aq
