#pragma once
// ScreenBlood: the shared intensity of the full-screen blood overlay. Game code raises it
// when the gorilla is hit; it fades by itself (FxSystem) and the window draws it.
namespace aq {

class ScreenBlood {
 public:
  /// Sets the intensity, 0..1 (clamped). No effects system: no effect.
  static void SetIntensity(float intensity);
  /// Raises the intensity to at least the given value.
  static void Raise(float intensity);
  /// The intensity now, 0..1 (0 without an effects system).
  [[nodiscard]] static float Intensity();
};

}  // namespace aq
