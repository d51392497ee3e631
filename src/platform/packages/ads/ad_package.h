#pragma once

namespace aq {
/// Registers the ad package's component and enumeration types (idempotent).
void RegisterAdPackageTypes();
}  // namespace aq
