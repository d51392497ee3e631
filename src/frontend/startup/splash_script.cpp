/*
 * Starts a seven-second coroutine that ends by loading the main menu, provided the network check
 * passes.
 */
#include "frontend/startup/splash_script.h"

#include "platform/core/time.h"
#include "platform/scene/scene_system.h"
#include "platform/services/services.h"

namespace aq {

AQ_DEFINE_TYPE(SplashScript, Behaviour)
void SplashScript::Reflect(TypeBuilder<SplashScript>& t) { t.Method("LoadHome", &SplashScript::LoadHome); }

void SplashScript::Start() {
  if (!Services::Get().GetNetwork().IsReachable()) return;  // asked once; nothing retries
  // The wait in LoadHome runs on scaled time, so a scale left at 0 would hold it up.
  Time::SetTimeScale(1);
  StartCoroutine(LoadHome());
}

Routine SplashScript::LoadHome() {
  co_await WaitForSeconds(7);
  SceneManager::LoadSceneAsync("MainMenu");
}

}  // namespace aq
