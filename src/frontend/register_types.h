#pragma once

namespace aq {
/// Registers the component types of the frontend folder with the type registry.
void RegisterFrontendTypes();
}  // namespace aq
