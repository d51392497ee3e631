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

/// Where log lines go: stderr (when echo is on) and a bounded in-memory list. The current
/// engine context names one; without a context the process-wide book serves.
class LogBook {
 public:
  void Write(std::string_view text, bool isError);
  [[nodiscard]] const std::vector<LogLine>& Lines() const { return lines_; }
  [[nodiscard]] bool Contains(std::string_view text) const;
  void Clear() { lines_.clear(); }
  void SetEcho(bool echo) { echo_ = echo; }
  /// The book of the whole process (the one engines use unless told otherwise).
  [[nodiscard]] static LogBook& Process();

 private:
  std::vector<LogLine> lines_;
  bool echo_ = true;
};

/// Writes a plain line.
void Log(std::string_view text);
/// Writes a line marked as an error.
void LogError(std::string_view text);

namespace LogSink {
// These read and change the current context's book.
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
