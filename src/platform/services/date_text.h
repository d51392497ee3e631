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

/// The same local date and time in the ISO form "YYYY-MM-DDTHH:MM:SS" (scripts and tools).
[[nodiscard]] std::string FormatLocalIso(std::chrono::system_clock::time_point t);
/// Reads the ISO form "YYYY-MM-DDTHH:MM:SS" as local time, with the checks of ParseGeneral.
[[nodiscard]] std::optional<std::chrono::system_clock::time_point> ParseLocalIso(std::string_view text);

}  // namespace aq
