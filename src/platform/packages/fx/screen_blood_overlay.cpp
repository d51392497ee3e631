#include "platform/packages/fx/screen_blood_overlay.h"

#include "platform/packages/fx/fx_system.h"
#include "platform/packages/fx/screen_blood.h"

namespace aq {

AQ_DEFINE_TYPE(ScreenBloodOverlay, Component)
void ScreenBloodOverlay::Reflect(TypeBuilder<ScreenBloodOverlay>& t) {
  // The shared intensity is read and set here too, so scene tools and scripts reach it.
  t.StaticProperty("intensity", &ScreenBlood::Intensity, &ScreenBlood::SetIntensity)
      .Field("fadeRate", &ScreenBloodOverlay::fadeRate)
      .AfterWrite(&ScreenBloodOverlay::Apply)
      .Field("color", &ScreenBloodOverlay::color)
      .AfterWrite(&ScreenBloodOverlay::Apply);
}

void ScreenBloodOverlay::OnEnable() { Push(); }

void ScreenBloodOverlay::Apply() {
  if (isActiveAndEnabled()) Push();
}

void ScreenBloodOverlay::Push() const {
  if (FxSystem* fx = FxSystem::Current()) {
    fx->SetBloodFadeRate(fadeRate);
    fx->SetBloodColor(color);
  }
}

}  // namespace aq
