#pragma once
// The level-selection page: fifteen level buttons, lock pictures over the levels above
// "TotalUnlockLevels", and the choice of a level ("CurrentLevel", "TargetValue") that
// opens the loading scene.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/single_instance.h"
#include "platform/ui/ui_components.h"

namespace aq {

class levelSelection : public Behaviour {
  AQ_COMPONENT(levelSelection)
  /// The cached page, or the first live one (then cached).
  [[nodiscard]] static levelSelection* Instance();
  static void SetInstance(levelSelection* value);

  /// Target count written for level n (1..15); 0 for a number outside them.
  [[nodiscard]] static int TargetFor(int level);

  Ref<GameObject> BtnUnlockAllLevels;

  void Start() override;
  void CheckUnlockLevels();
  /// Chooses level i, stores it with its target and loads "Loading".
  void LoadScene(int i);
  void LevelSelection();
  void MainMenu();
  void UnlockAllLevels();
  void Example();

 private:
  int TotalUnlockLevels = 0;
  /// Lock pictures, element k for level k + 1.
  std::vector<Ref<Image>> _Levels;
  static SingleInstance<levelSelection> _instance;
};

}  // namespace aq
