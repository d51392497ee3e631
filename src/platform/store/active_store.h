#pragma once
// The store of the running game. Game code reads and writes its keys through it.
#include "platform/store/store.h"

namespace aq {

/// The running game's store: the current engine context's. Without one there is no store
/// to fall back on: the call reports the fault and stops the program.
Store& ActiveStore();
/// The current context's store, or nullptr.
Store* ActiveStoreOrNull();
/// Sets the current context's store (not owned); without a context it reports an error.
void SetActiveStore(Store* store);

}  // namespace aq
