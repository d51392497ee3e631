#include "platform/services/date_text.h"

#include <ctime>
#include <limits>

#include <fmt/format.h>

namespace aq {
namespace {

using TimePoint = std::chrono::system_clock::time_point;

// Reads digits [pos, pos + count) as a number; -1 when any of them is not a digit.
int Digits(std::string_view text, std::size_t pos, std::size_t count) {
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

bool SameFields(const std::tm& a, const std::tm& b) {
  return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday && a.tm_hour == b.tm_hour &&
         a.tm_min == b.tm_min && a.tm_sec == b.tm_sec;
}

// The moment whose local time has exactly these fields under the given daylight-saving flag.
std::optional<std::time_t> LocalToTime(const std::tm& fields, int isDst) {
  std::tm tm = fields;
  tm.tm_isdst = isDst;
  const std::time_t t = std::mktime(&tm);
  std::tm back{};
  if (localtime_r(&t, &back) == nullptr || !SameFields(back, fields)) return std::nullopt;
  return t;
}

}  // namespace

std::string FormatGeneral(TimePoint t) {
  const std::time_t secs = static_cast<std::time_t>(std::chrono::floor<std::chrono::seconds>(t).time_since_epoch().count());
  std::tm local{};
  if (localtime_r(&secs, &local) == nullptr) return {};
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                     local.tm_hour, local.tm_min, local.tm_sec);
}

std::optional<TimePoint> ParseGeneral(std::string_view text) {
  // MM/DD/YYYY HH:MM:SS
  if (text.size() != 19 || text[2] != '/' || text[5] != '/' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  const int month = Digits(text, 0, 2);
  const int day = Digits(text, 3, 2);
  const int year = Digits(text, 6, 4);
  const int hour = Digits(text, 11, 2);
  const int minute = Digits(text, 14, 2);
  const int second = Digits(text, 17, 2);
  if (month < 1 || month > 12 || year < 1 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;

  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;

  // Try both daylight-saving readings and keep the earlier match, so the repeated hour
  // reads the same way on every C library.
  std::optional<std::time_t> t;
  for (const int isDst : {0, 1}) {
    const auto candidate = LocalToTime(fields, isDst);
    if (candidate && (!t || *candidate < *t)) t = candidate;
  }
  if (!t) {
    // A time skipped when the clocks go forward: take what the C library makes of it.
    std::tm tm = fields;
    tm.tm_isdst = -1;
    const std::time_t guess = std::mktime(&tm);
    std::tm back{};
    if (localtime_r(&guess, &back) == nullptr || back.tm_year != fields.tm_year || back.tm_mon != fields.tm_mon ||
        back.tm_mday != fields.tm_mday)
      return std::nullopt;
    t = guess;
  }

  using Rep = TimePoint::rep;
  constexpr Rep kPerSecond = std::chrono::duration_cast<TimePoint::duration>(std::chrono::seconds{1}).count();
  constexpr Rep kMaxSeconds = std::numeric_limits<Rep>::max() / kPerSecond;
  constexpr Rep kMinSeconds = std::numeric_limits<Rep>::min() / kPerSecond;
  if (*t > kMaxSeconds || *t < kMinSeconds) return std::nullopt;
  return TimePoint{std::chrono::seconds{*t}};
}

// The ISO form is the general form with its fields in another order.
std::string FormatLocalIso(TimePoint t) {
  const std::string g = FormatGeneral(t);  // MM/DD/YYYY HH:MM:SS
  if (g.size() != 19) return {};
  return g.substr(6, 4) + "-" + g.substr(0, 2) + "-" + g.substr(3, 2) + "T" + g.substr(11);
}

std::optional<TimePoint> ParseLocalIso(std::string_view text) {
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  const std::string s(text);
  return ParseGeneral(s.substr(5, 2) + "/" + s.substr(8, 2) + "/" + s.substr(0, 4) + " " + s.substr(11));
}

}  // namespace aq
