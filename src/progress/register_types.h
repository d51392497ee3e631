#pragma once

namespace aq {
/// Registers the component types of the progress folder with the type registry.
void RegisterProgressTypes();
}  // namespace aq
