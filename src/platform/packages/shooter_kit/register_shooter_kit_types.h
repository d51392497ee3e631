#pragma once

namespace aq {
/// Registers the shooter kit's component types (impacts, score, cameras, hit zones).
void RegisterShooterKitTypes();
}  // namespace aq
