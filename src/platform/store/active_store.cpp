#include "platform/store/active_store.h"

namespace aq {
namespace {
Store* g_active = nullptr;
}

Store& ActiveStore() {
  if (g_active) return *g_active;
  static std::unique_ptr<Store> fallback = Store::OpenInMemory();
  return *fallback;
}

void SetActiveStore(Store* store) { g_active = store; }

}  // namespace aq
