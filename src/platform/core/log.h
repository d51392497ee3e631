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
/// Also writes every later line to this file, replacing what it held (error lines start
/// with "error: "); after maxBytes one closing line says the rest is not kept. An empty path
/// closes the file. False (with an error line) when the file cannot be opened.
bool SetFile(const std::string& path, std::size_t maxBytes = 256 * 1024);
}  // namespace LogSink

}  // namespace aq
