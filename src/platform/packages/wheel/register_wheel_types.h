#pragma once
namespace aq {
/// Registers the wheel-of-fortune component (idempotent).
void RegisterWheelTypes();
}  // namespace aq
