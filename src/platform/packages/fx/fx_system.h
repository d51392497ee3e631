#pragma once
// FxSystem: state of the full-screen effects shared by the whole game: the screen-blood
// overlay's intensity, which fades by itself, and its look. It lives as long as the engine.
#include "platform/core/math.h"
#include "platform/core/world.h"

namespace aq {

class FxSystem final : public System {
 public:
  /// Intensity lost per second when no overlay component sets another rate.
  static constexpr float kDefaultBloodFadeRate = 0.5f;

  /// The effects system of the current world, or nullptr.
  [[nodiscard]] static FxSystem* Current();

  /// 0..1; clamped, NaN is 0.
  void SetBloodIntensity(float intensity);
  [[nodiscard]] float BloodIntensity() const { return bloodIntensity_; }
  /// Intensity lost per second of real time (negative is 0).
  void SetBloodFadeRate(float perSecond);
  [[nodiscard]] float BloodFadeRate() const { return bloodFadeRate_; }
  void SetBloodColor(const Color& c) { bloodColor_ = c; }
  [[nodiscard]] const Color& BloodColor() const { return bloodColor_; }

  /// Fades at the start of each frame, so a value set during a frame is seen unchanged
  /// until the frame ends.
  void InputSample() override;

 private:
  float bloodIntensity_ = 0.0f;
  float bloodFadeRate_ = kDefaultBloodFadeRate;
  Color bloodColor_{0.55f, 0.0f, 0.0f, 1.0f};
};

}  // namespace aq
