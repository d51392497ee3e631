/*
 * Shows one screen at a time by hiding all eight and then activating the wanted one. Start and
 * OnButtonDown share this order, so the current screen need not be remembered; an empty target
 * leaves all eight hidden.
 */
#include "frontend/menu/ui_manager.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace aq {

AQ_DEFINE_TYPE(UIManager, Behaviour)
void UIManager::Reflect(TypeBuilder<UIManager>& t) {
  t.Field("MainMenu", &UIManager::MainMenu)
      .Field("Settings", &UIManager::Settings)
      .Field("Store", &UIManager::Store)
      .Field("ThemeMode", &UIManager::ThemeMode)
      .Field("CityMode", &UIManager::CityMode)
      .Field("JungleMode", &UIManager::JungleMode)
      .Field("PlayerSelection", &UIManager::PlayerSelection)
      .Field("Loading", &UIManager::Loading)
      .Method("DisableAllScreens", &UIManager::DisableAllScreens)
      .Method("OnButtonDown", &UIManager::OnButtonDown)
      .Method("OnRateUsPress", &UIManager::OnRateUsPress)
      .Method("OnMoreGamesPress", &UIManager::OnMoreGamesPress);
}

void UIManager::Start() {
  DisableAllScreens();
  if (MainMenu) MainMenu->SetActive(true);
}

void UIManager::DisableAllScreens() {
  // A new screen must be added to this list, or it stays visible beneath the next one. Pointers
  // are used so that the references are not copied.
  for (const Ref<GameObject>* screen : {&MainMenu, &Settings, &Store, &ThemeMode, &CityMode, &JungleMode, &PlayerSelection, &Loading})
    if (*screen) (*screen)->SetActive(false);
}

void UIManager::OnButtonDown(Ref<GameObject> CurrentObject) {
  // Hiding must come first: CurrentObject may be one of the eight and would otherwise be switched
  // off again.
  DisableAllScreens();
  if (CurrentObject) CurrentObject->SetActive(true);
}

// This switcher's two links are empty: there is nothing to open.
void UIManager::OnRateUsPress() { Log("No link is set for the rate-us button"); }
void UIManager::OnMoreGamesPress() { Log("No link is set for the more-games button"); }

}  // namespace aq
