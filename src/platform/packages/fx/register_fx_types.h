#pragma once

namespace aq {
/// Registers the full-screen effect components (ScreenBloodOverlay, SceneFader) for scene
/// data (idempotent).
void RegisterFxTypes();
}  // namespace aq
