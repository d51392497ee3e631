/*
 * Prepares the stored values on a first run and then opens the main menu through a delayed call by
 * name.
 */
#include "frontend/startup/video_handler.h"

#include "platform/scene/scene_system.h"
#include "platform/services/services.h"
#include "platform/store/active_store.h"
#include "progress/stored_keys.h"

namespace aq {

AQ_DEFINE_TYPE(VideoHandler, Behaviour)
void VideoHandler::Reflect(TypeBuilder<VideoHandler>& t) { t.Method("LoadScene", &VideoHandler::LoadScene); }

void VideoHandler::Start() {
  Services::Get().GetScreen().SetNeverSleep(true);
  Store& s = ActiveStore();
  // This one key stands for the whole set: once it exists no default is written again, so unlocks
  // and settings from earlier runs survive.
  if (!keys::Has(s, keys::SetIntroCounter)) {
    keys::Set(s, keys::SetIntroCounter, 0);
    keys::Set(s, keys::SetVolume, 1.0f);
    keys::Set(s, keys::Car0, 0);
    keys::Set(s, keys::Car1, 0);
    // Car values are the videos still needed to unlock each gorilla; 0, as for the first two,
    // means unlocked.
    keys::Set(s, keys::Car2, 5);
    keys::Set(s, keys::Car3, 7);
    keys::Set(s, keys::Car4, 9);
    keys::Set(s, keys::CarIndex, 0);
    keys::Set(s, keys::YouTube, 0);
    keys::Set(s, keys::Count, 0);
    keys::Set(s, keys::DiscountCount, 0);
    keys::Set(s, keys::RemoveAds, 0);
  }
  Invoke("LoadScene", 2);
}

void VideoHandler::LoadScene() {
  if (keys::Get(keys::SetIntroCounter) == 0) keys::Set(keys::SetIntroCounter, 1);
  SceneManager::LoadScene("MainMenu");
}

}  // namespace aq
