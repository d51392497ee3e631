#include "frontend/startup/check_internet.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/services/services.h"

namespace aq {

AQ_DEFINE_TYPE(Check_Internet, Behaviour)
void Check_Internet::Reflect(TypeBuilder<Check_Internet>& t) { t.Field("Internet_Check", &Check_Internet::Internet_Check); }

void Check_Internet::Update() {
  bool reachable = Services::Get().GetNetwork().IsReachable();
  if (reachable) {
    // Online the scale belongs to the game (pause, results, slowed attacks).
    if (offline_) {
      offline_ = false;
      Time::SetTimeScale(scaleBeforeOffline_);
    }
    if (Internet_Check) Internet_Check->SetActive(false);
    return;
  }
  if (!offline_) {
    offline_ = true;
    scaleBeforeOffline_ = Time::timeScale();
  }
  Time::SetTimeScale(0);
  if (Internet_Check) Internet_Check->SetActive(true);
}

}  // namespace aq
