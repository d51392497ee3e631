#pragma once
// Fatal: a programming error the engine cannot continue from (no world, no store).
#include <string_view>

namespace aq {

/// Logs the message as an error, writes it to stderr and aborts.
[[noreturn]] void Fatal(std::string_view message);

}  // namespace aq
