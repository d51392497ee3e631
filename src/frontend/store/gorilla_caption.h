#pragma once
// The store's caption of the shown gorilla: its name and its number of special attacks in
// the level (the gorilla's index + 1), following the page's arrows.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/ui/ui_components.h"

namespace aq {

class GorillaCaption : public Behaviour {
  AQ_COMPONENT(GorillaCaption)
  /// Name of each gorilla, by index.
  std::vector<std::string> names;
  Ref<Text> nameText;
  Ref<Text> specialText;

  void LateUpdate() override;
};

}  // namespace aq
