/*
 * Plays the intro music and opens the main menu after 14.5 seconds, or earlier when the player
 * skips.
 */
#include "frontend/startup/intro_handler.h"

#include "platform/audio/sound_player.h"
#include "platform/scene/scene_system.h"

namespace aq {

AQ_DEFINE_TYPE(IntroHandler, Behaviour)
void IntroHandler::Reflect(TypeBuilder<IntroHandler>& t) {
  t.Method("CallMainMenu", &IntroHandler::CallMainMenu).Method("SkipIntro", &IntroHandler::SkipIntro);
}

void IntroHandler::Start() {
  if (SoundPlayer* player = SoundPlayer::Instance()) player->PlayMusic("Music2");
  // The method is named by text, so the string must follow any renaming of CallMainMenu and its
  // entry in Reflect.
  Invoke("CallMainMenu", 14.5f);
}

void IntroHandler::CallMainMenu() { SceneManager::LoadScene("MainMenu"); }
void IntroHandler::SkipIntro() { SceneManager::LoadScene("MainMenu"); }

}  // namespace aq
