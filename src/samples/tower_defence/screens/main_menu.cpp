/*
 * Play loads the configured level through the shared FadeTo helper, so it works without a fader
 * too, while Quit logs a line and hands the request to the app service.
 */
#include "samples/tower_defence/screens/main_menu.h"

#include "platform/core/log.h"
#include "platform/services/app_control.h"
#include "platform/services/services.h"
#include "samples/tower_defence/screens/fade_to.h"

namespace aq {

AQ_DEFINE_TYPE(MainMenu, Behaviour)
void MainMenu::Reflect(TypeBuilder<MainMenu>& t) {
  t.Field("levelToLoad", &MainMenu::levelToLoad)
      .Field("sceneFader", &MainMenu::sceneFader)
      .Method("Play", &MainMenu::Play)
      .Method("Quit", &MainMenu::Quit);
}

void MainMenu::Play() { FadeTo(sceneFader, levelToLoad); }

void MainMenu::Quit() {
  Log("Exciting...");
  Services::Get().GetApp().Quit();
}

}  // namespace aq
