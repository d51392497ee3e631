/*
 * Sends a line to up to three places: stderr, the run's log file and a list in memory. Log and
 * LogError pick the current context's book, or the process-wide one, and Write does the rest. Echo
 * and the list belong to a book, while g_file is shared, so SetFile affects every book.
 */
#include "platform/core/log.h"

#include <cstdio>

#include "platform/core/engine_context.h"

namespace aq {
namespace {
constexpr std::size_t kMaxLines = 100000;

LogBook& Current() {
  EngineContext* ctx = CurrentContext();
  return ctx && ctx->log ? *ctx->log : LogBook::Process();
}

// The run's log file is one per process, whichever book a line goes to.
struct LogFile {
  std::FILE* file = nullptr;
  std::size_t written = 0;
  std::size_t limit = 0;
  bool full = false;
  ~LogFile() {
    if (file) std::fclose(file);
  }
};
LogFile g_file;

void WriteToFile(std::string_view text, bool isError) {
  if (!g_file.file || g_file.full) return;
  // Counts the newline and, for an error, the 7 characters of the prefix: "abc" takes 4 bytes, or
  // 11 as an error.
  const std::size_t size = text.size() + (isError ? 8 : 1);
  if (g_file.written + size > g_file.limit) {
    std::fputs("(log limit reached: later lines are not kept in this file)\n", g_file.file);
    std::fflush(g_file.file);
    // Keeps the closing line to one per file; SetFile clears it.
    g_file.full = true;
    return;
  }
  std::fprintf(g_file.file, "%s%.*s\n", isError ? "error: " : "", static_cast<int>(text.size()), text.data());
  std::fflush(g_file.file);
  g_file.written += size;
}
}  // namespace

LogBook& LogBook::Process() {
  static LogBook book;
  return book;
}

void LogBook::Write(std::string_view text, bool isError) {
  if (echo_) std::fprintf(stderr, "%s%.*s\n", isError ? "error: " : "", static_cast<int>(text.size()), text.data());
  WriteToFile(text, isError);
  // Drops the oldest 10000 lines in one go, since each erase at the front moves all the rest.
  if (lines_.size() >= kMaxLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLines / 10);
  lines_.push_back({std::string(text), isError});
}

bool LogBook::Contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}

void Log(std::string_view text) { Current().Write(text, false); }
void LogError(std::string_view text) { Current().Write(text, true); }

namespace LogSink {
const std::vector<LogLine>& Lines() { return Current().Lines(); }
bool Contains(std::string_view text) { return Current().Contains(text); }
void Clear() { Current().Clear(); }
void SetEcho(bool echo) { Current().SetEcho(echo); }
bool SetFile(const std::string& path, std::size_t maxBytes) {
  if (g_file.file) std::fclose(g_file.file);
  // Cleared before the open can fail: the LogError below comes back through WriteToFile, which
  // must not find a closed file.
  g_file.file = nullptr;
  g_file.written = 0;
  g_file.full = false;
  g_file.limit = maxBytes;
  if (path.empty()) return true;
  g_file.file = std::fopen(path.c_str(), "w");
  if (!g_file.file) {
    LogError("log file " + path + " cannot be written; lines go to stderr only");
    return false;
  }
  return true;
}
}  // namespace LogSink

}  // namespace aq
