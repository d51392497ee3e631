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
}  // namespace

LogBook& LogBook::Process() {
  static LogBook book;
  return book;
}

void LogBook::Write(std::string_view text, bool isError) {
  if (echo_) std::fprintf(stderr, "%s%.*s\n", isError ? "error: " : "", static_cast<int>(text.size()), text.data());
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
}  // namespace LogSink

}  // namespace aq
