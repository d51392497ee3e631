#include "platform/packages/fx/screen_blood_overlay.h"

#include "platform/packages/fx/fx_system.h"

namespace aq {

AQ_DEFINE_TYPE(ScreenBloodOverlay, Component)
void ScreenBloodOverlay::Reflect(TypeBuilder<ScreenBloodOverlay>& t) {
  t.Field("fadeRate", &ScreenBloodOverlay::fadeRate).Field("color", &ScreenBloodOverlay::color);
}

void ScreenBloodOverlay::OnEnable() {
  if (FxSystem* fx = FxSystem::Current()) {
    fx->SetBloodFadeRate(fadeRate);
    fx->SetBloodColor(color);
  }
}

}  // namespace aq
