#pragma once

namespace aq {
/// Registers every component type of the engine and the game (idempotent).
void RegisterAllTypes();
}  // namespace aq
