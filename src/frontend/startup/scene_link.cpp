/*
 * Opens the scene named in sceneName, either directly or after storing a level number.
 */
#include "frontend/startup/scene_link.h"

#include "platform/scene/scene_system.h"
#include "progress/stored_keys.h"

namespace aq {

AQ_DEFINE_TYPE(SceneLink, Behaviour)
void SceneLink::Reflect(TypeBuilder<SceneLink>& t) {
  t.Field("sceneName", &SceneLink::sceneName).Method("Open", &SceneLink::Open).Method("OpenLevel", &SceneLink::OpenLevel);
}

void SceneLink::Open() { SceneManager::LoadScene(sceneName); }

void SceneLink::OpenLevel(int level) {
  // Written before the scene is opened, so that scene can already read the level.
  keys::Set(keys::CurrentLevel, level);
  Open();
}

}  // namespace aq
