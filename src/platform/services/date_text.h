#pragma once
// The general date-and-time text form, "MM/DD/YYYY HH:MM:SS" on a 24-hour clock in local
// time, as stored for cooldowns. Format and Parse round-trip exactly to the second.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace aq {

/// Local date and time of t in the general form; sub-second parts are dropped (toward the
/// past). Empty only when the C library cannot convert t to local time.
[[nodiscard]] std::string FormatGeneral(std::chrono::system_clock::time_point t);

/// Reads the general form as local time: exactly two-digit month and day, four-digit year,
/// two-digit 24-hour fields. nullopt for anything else, for dates that do not exist and
/// for times outside the range of system_clock. In the hour repeated when the clocks go
/// back, the earlier of the two moments is returned. Never throws.
[[nodiscard]] std::optional<std::chrono::system_clock::time_point> ParseGeneral(std::string_view text);

/// Local date and time of t as "YYYY-MM-DDTHH:MM:SS" (24-hour clock, no zone), the same
/// on every machine whatever its locale. Empty only when t cannot be converted.
[[nodiscard]] std::string FormatIsoLocal(std::chrono::system_clock::time_point t);
/// Reads FormatIsoLocal's form as local time, with the checks and the repeated-hour rule
/// of ParseGeneral. nullopt for anything else. Never throws.
[[nodiscard]] std::optional<std::chrono::system_clock::time_point> ParseIsoLocal(std::string_view text);

}  // namespace aq
