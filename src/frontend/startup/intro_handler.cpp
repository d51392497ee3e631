#include "frontend/startup/intro_handler.h"

#include "frontend/startup/named_sounds.h"
#include "platform/scene/scene_system.h"

namespace aq {

AQ_DEFINE_TYPE(IntroHandler, Behaviour)
void IntroHandler::Reflect(TypeBuilder<IntroHandler>& t) {
  t.Method("CallMainMenu", &IntroHandler::CallMainMenu).Method("SkipIntro", &IntroHandler::SkipIntro);
}

void IntroHandler::Start() {
  NamedSounds::PlayMusic("Music2");
  Invoke("CallMainMenu", 14.5f);
}

void IntroHandler::CallMainMenu() { SceneManager::LoadScene("MainMenu"); }
void IntroHandler::SkipIntro() { SceneManager::LoadScene("MainMenu"); }

}  // namespace aq
