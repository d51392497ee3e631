#include "platform/core/engine_context.h"

#include "platform/core/log.h"

namespace aq {
namespace {
ContextScope* g_innermost = nullptr;
}

ContextScope::ContextScope(const EngineContext& ctx) : ctx_(ctx), outer_(g_innermost) { g_innermost = this; }

ContextScope::~ContextScope() {
  if (g_innermost == this) {
    g_innermost = outer_;
    return;
  }
  // Ended before a scope opened after it: unlink it so nothing keeps pointing at it.
  for (ContextScope* s = g_innermost; s; s = s->outer_)
    if (s->outer_ == this) {
      s->outer_ = outer_;
      break;
    }
  LogError("Engine contexts must end in reverse order of their start: an outer context ended first "
           "(destroy the newer engine before the older one)");
}

bool ContextScope::IsCurrent() const { return g_innermost == this; }

EngineContext* CurrentContext() { return g_innermost ? &g_innermost->context() : nullptr; }

}  // namespace aq
