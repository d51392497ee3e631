#pragma once
// Engine log: plain lines and error lines, written to stderr and kept in an
// in-memory sink that tests and scenario scripts read.
#include <string>
#include <string_view>
#include <vector>

namespace aq {

struct LogLine {
  std::string text;
  bool isError = false;
};

/// Writes a plain line.
void Log(std::string_view text);
/// Writes a line marked as an error.
void LogError(std::string_view text);

namespace LogSink {
/// Every line written since the last Clear (bounded; the oldest lines go first).
const std::vector<LogLine>& Lines();
/// True when some line written since the last Clear contains the text.
[[nodiscard]] bool Contains(std::string_view text);
void Clear();
/// Turns the copy to stderr on or off (tests keep it quiet).
void SetEcho(bool echo);
}  // namespace LogSink

}  // namespace aq
