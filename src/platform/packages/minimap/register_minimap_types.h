#pragma once

namespace aq {
/// Registers the minimap package's component types.
void RegisterMinimapTypes();
}  // namespace aq
