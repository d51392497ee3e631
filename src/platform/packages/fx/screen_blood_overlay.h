#pragma once
// ScreenBloodOverlay: scene data for the blood overlay: how fast it fades and its colour.
// The intensity itself is shared (ScreenBlood); this only configures it while enabled.
#include "platform/core/behaviour.h"

namespace aq {

class ScreenBloodOverlay : public Component {
  AQ_COMPONENT(ScreenBloodOverlay)

  /// Intensity lost per second of real time.
  float fadeRate = 0.5f;
  /// Colour of the overlay at full intensity (its alpha scales the intensity).
  Color color{0.55f, 0.0f, 0.0f, 1.0f};

  void OnEnable() override;
  /// Hands the settings to the effects system (on enable and whenever one is written).
  void Apply();

 private:
  void Push() const;
};

}  // namespace aq
