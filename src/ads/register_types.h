#pragma once

namespace aq {
/// Registers the component types of the ads folder with the type registry.
void RegisterAdsTypes();
}  // namespace aq
