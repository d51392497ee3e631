/*
 * Looks the store up through the current engine context on each call and keeps no pointer here, so
 * the result follows the context.
 */
#include "platform/store/active_store.h"

#include "platform/core/engine_context.h"
#include "platform/core/fatal.h"
#include "platform/core/log.h"

namespace aq {

Store& ActiveStore() {
  if (Store* s = ActiveStoreOrNull()) return *s;
  Fatal("No store: game code used the store before an engine started (create an Engine or a ContextScope first)");
}

// Null without a context, and also when the context's store is null.
Store* ActiveStoreOrNull() {
  EngineContext* ctx = CurrentContext();
  return ctx ? ctx->store : nullptr;
}

void SetActiveStore(Store* store) {
  if (EngineContext* ctx = CurrentContext()) {
    ctx->store = store;
  } else {
    LogError("SetActiveStore: no engine context is installed; the store is not used");
  }
}

}  // namespace aq
