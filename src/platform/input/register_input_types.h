#pragma once

namespace aq {
/// Registers the touch-control components (Joystick, TouchButton) for scene data (idempotent).
void RegisterInputTypes();
}  // namespace aq
