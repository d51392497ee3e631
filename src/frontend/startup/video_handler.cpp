#include "frontend/startup/video_handler.h"

#include "platform/scene/scene_system.h"
#include "platform/services/services.h"
#include "platform/store/active_store.h"

namespace aq {

AQ_DEFINE_TYPE(VideoHandler, Behaviour)
void VideoHandler::Reflect(TypeBuilder<VideoHandler>& t) { t.Method("LoadScene", &VideoHandler::LoadScene); }

void VideoHandler::Start() {
  Services::Get().GetScreen().SetNeverSleep(true);
  Store& s = ActiveStore();
  if (!s.HasKey("SetIntroCounter")) {
    s.SetInt("SetIntroCounter", 0);
    s.SetFloat("SetVolume", 1.0f);
    s.SetInt("Car0", 0);
    s.SetInt("Car1", 0);
    s.SetInt("Car2", 5);
    s.SetInt("Car3", 7);
    s.SetInt("Car4", 9);
    s.SetInt("CarIndex", 0);
    s.SetInt("YouTube", 0);
    s.SetInt("Count", 0);
    s.SetInt("DiscountCount", 0);
    s.SetInt("RemoveAds", 0);
  }
  Invoke("LoadScene", 2);
}

void VideoHandler::LoadScene() {
  if (ActiveStore().GetInt("SetIntroCounter", 0) == 0) ActiveStore().SetInt("SetIntroCounter", 1);
  SceneManager::LoadScene("MainMenu");
}

}  // namespace aq
