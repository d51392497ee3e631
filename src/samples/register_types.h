#pragma once

namespace aq {
/// Registers the component types of the samples folder with the type registry.
void RegisterSamplesTypes();
}  // namespace aq
