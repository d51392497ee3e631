#include "platform/core/log.h"

#include <cstdio>

namespace aq {
namespace {
constexpr std::size_t kMaxLines = 100000;
std::vector<LogLine> g_lines;
bool g_echo = true;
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
  const std::size_t size = text.size() + (isError ? 8 : 1);
  if (g_file.written + size > g_file.limit) {
    std::fputs("(log limit reached: later lines are not kept in this file)\n", g_file.file);
    std::fflush(g_file.file);
    g_file.full = true;
    return;
  }
  std::fprintf(g_file.file, "%s%.*s\n", isError ? "error: " : "", static_cast<int>(text.size()), text.data());
  std::fflush(g_file.file);
  g_file.written += size;
}

void Write(std::string_view text, bool isError) {
  if (g_echo) {
    std::fprintf(stderr, "%s%.*s\n", isError ? "error: " : "", static_cast<int>(text.size()), text.data());
  }
  WriteToFile(text, isError);
  if (g_lines.size() >= kMaxLines) g_lines.erase(g_lines.begin(), g_lines.begin() + kMaxLines / 10);
  g_lines.push_back({std::string(text), isError});
}
}  // namespace

void Log(std::string_view text) { Write(text, false); }
void LogError(std::string_view text) { Write(text, true); }

namespace LogSink {
const std::vector<LogLine>& Lines() { return g_lines; }
bool Contains(std::string_view text) {
  for (const auto& l : g_lines)
    if (l.text.find(text) != std::string::npos) return true;
  return false;
}
void Clear() { g_lines.clear(); }
void SetEcho(bool echo) { g_echo = echo; }
bool SetFile(const std::string& path, std::size_t maxBytes) {
  if (g_file.file) std::fclose(g_file.file);
  g_file.file = nullptr;
  g_file.written = 0;
  g_file.full = false;
  g_file.limit = maxBytes;
  if (path.empty()) return true;
  g_file.file = std::fopen(path.c_str(), "w");
  if (!g_file.file) {
    Write("log file " + path + " cannot be written; lines go to stderr only", true);
    return false;
  }
  return true;
}
}  // namespace LogSink

}  // namespace aq
