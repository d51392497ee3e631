/*
 * Looks up the audio manager and the main-menu manager afresh on each call and keeps no pointer
 * between calls, so a result should not be stored across a scene change.
 */
#include "frontend/daily/menu_services.h"

#include <string>

#include "frontend/audio/audio_manager_new.h"
#include "frontend/menu/main_menu_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace aq::MenuServices {

AudioManager_New* OwnAudio() { return AudioManager_New::instance.Get(); }

MainMenuManager* MenuManager() {
  World* world = World::CurrentOrNull();
  GameObject* go = world ? world->Find("Main Menu Manager") : nullptr;
  return go ? go->GetComponent<MainMenuManager>() : nullptr;
}

void ShowMenuCoins(int coins) {
  MainMenuManager* manager = MenuManager();
  // A missing manager or an empty label leaves the text unset.
  if (Text* text = manager ? manager->playerCoinsText.Get() : nullptr) text->SetText(std::to_string(coins));
}

}  // namespace aq::MenuServices
