#pragma once
#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/scene/scene_system.h"
#include "platform/ui/ui_components.h"

namespace aq {

/// Loading scene: after 2 s loads the tutorial (level 1) or the level scene in the
/// background, shows its progress, and opens the gate at 85 %.
class LoadGameScript : public Behaviour {
  AQ_COMPONENT(LoadGameScript)
  static std::string levelName;

  void Start() override;
  void Update() override;
  void LoadNextScene();
  Routine loadLEvelTest();

 private:
  int PercentageVale = 0;
  std::shared_ptr<AsyncOperation> _async;
  bool ChangeScene = false;
  float timerVal = 0;
  float targeTimer = 1;
  Ref<Text> _loadingText;
  Ref<Material> _ProgressBar;
  bool IsRestMenuAnimation = false;
};

}  // namespace aq
