#include "platform/core/log.h"

#include <cstdio>

namespace aq {
namespace {
constexpr std::size_t kMaxLines = 100000;
std::vector<LogLine> g_lines;
bool g_echo = true;

void Write(std::string_view text, bool isError) {
  if (g_echo) {
    std::fprintf(stderr, "%s%.*s\n", isError ? "error: " : "", static_cast<int>(text.size()), text.data());
  }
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
}  // namespace LogSink

}  // namespace aq
