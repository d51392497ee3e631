#include "frontend/startup/check_internet.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/services/services.h"

namespace aq {

namespace {

// Shared by every live watcher, so that a watcher that goes offline while another one
// already holds the scale at 0 never records that 0 as the scale to restore.
struct OfflineHold {
  int holders = 0;
  float scaleToRestore = 1;
};
OfflineHold g_hold;

}  // namespace

AQ_DEFINE_TYPE(Check_Internet, Behaviour)
void Check_Internet::Reflect(TypeBuilder<Check_Internet>& t) { t.Field("Internet_Check", &Check_Internet::Internet_Check); }

void Check_Internet::Update() {
  bool reachable = Services::Get().GetNetwork().IsReachable();
  if (reachable) {
    // Online the scale belongs to the game (pause, results, slowed attacks).
    Release();
    if (Internet_Check) Internet_Check->SetActive(false);
    return;
  }
  if (!offline_) {
    offline_ = true;
    // A scale that is not 0 means no watcher holds it now (or the game changed it since):
    // that is the one to put back.
    if (g_hold.holders == 0 || Time::timeScale() != 0) g_hold.scaleToRestore = Time::timeScale();
    ++g_hold.holders;
  }
  Time::SetTimeScale(0);
  if (Internet_Check) Internet_Check->SetActive(true);
}

void Check_Internet::OnDisable() {
  // A watcher that stops watching neither holds the scale nor leaves its panel up.
  Release();
  if (Internet_Check) Internet_Check->SetActive(false);
}

void Check_Internet::Release() {
  if (!offline_) return;
  offline_ = false;
  if (g_hold.holders > 0) --g_hold.holders;
  if (g_hold.holders == 0) Time::SetTimeScale(g_hold.scaleToRestore);
}

}  // namespace aq
