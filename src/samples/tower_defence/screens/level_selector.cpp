/*
 * Locks level buttons by the stored progress and loads the level picked.
 */
#include "samples/tower_defence/screens/level_selector.h"

#include "platform/store/active_store.h"
#include "samples/tower_defence/screens/fade_to.h"

namespace aq {

AQ_DEFINE_TYPE(LevelSelector, Behaviour)
void LevelSelector::Reflect(TypeBuilder<LevelSelector>& t) {
  t.Field("fader", &LevelSelector::fader)
      .Field("levelButtons", &LevelSelector::levelButtons)
      .Method("Select", &LevelSelector::Select);
}

void LevelSelector::Start() {
  // Nothing stored counts as 1, so the first button stays open. With 3 reached, indices 0 to 2
  // stay open and index 3 onwards is locked.
  int reached = ActiveStore().GetInt("levelReached", 1);
  for (std::size_t i = 0; i < levelButtons.size(); ++i)
    if (static_cast<int>(i) >= reached)
      if (Button* b = levelButtons[i].Get()) b->interactable = false;
}

void LevelSelector::Select(const std::string& levelName) { FadeTo(fader, levelName); }

}  // namespace aq
