#pragma once
// The store of the running game. Game code reads and writes its keys through it.
#include "platform/store/store.h"

namespace aq {

/// The running game's store; an in-memory store when none has been set.
Store& ActiveStore();
/// Sets the store the game uses (not owned); nullptr returns to the in-memory fallback.
void SetActiveStore(Store* store);

}  // namespace aq
