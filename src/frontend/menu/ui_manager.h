#pragma once
// A simple screen switcher: shows one of its eight screens and hides the rest.
#include "platform/core/behaviour.h"

namespace aq {

class UIManager : public Behaviour {
  AQ_COMPONENT(UIManager)
  Ref<GameObject> MainMenu;
  Ref<GameObject> Settings;
  Ref<GameObject> Store;
  Ref<GameObject> ThemeMode;
  Ref<GameObject> CityMode;
  Ref<GameObject> JungleMode;
  Ref<GameObject> PlayerSelection;
  Ref<GameObject> Loading;

  void Start() override;
  void DisableAllScreens();
  /// Hides every screen, then shows CurrentObject (skipped when empty).
  void OnButtonDown(Ref<GameObject> CurrentObject);
  /// The links of this switcher are empty texts: they open nothing.
  void OnRateUsPress();
  void OnMoreGamesPress();
};

}  // namespace aq
