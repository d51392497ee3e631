#pragma once

namespace aq {
/// Registers the component types of the level folder with the type registry.
void RegisterLevelTypes();
}  // namespace aq
