#pragma once
// The tower-defence level selector: buttons beyond the level reached are locked.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/packages/fx/scene_fader.h"
#include "platform/ui/ui_components.h"

namespace aq {

class LevelSelector : public Behaviour {
  AQ_COMPONENT(LevelSelector)
  Ref<SceneFader> fader;
  std::vector<Ref<Button>> levelButtons;
  void Start() override;
  void Select(const std::string& levelName);
};

}  // namespace aq
