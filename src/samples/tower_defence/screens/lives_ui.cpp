/*
 * Rewrites the lives label from PlayerStats on every update, so no change needs to be announced.
 */
#include "samples/tower_defence/screens/lives_ui.h"

#include <string>

#include "samples/tower_defence/player_stats.h"

namespace aq {

AQ_DEFINE_TYPE(LivesUI, Behaviour)
void LivesUI::Reflect(TypeBuilder<LivesUI>& t) { t.Field("livesText", &LivesUI::livesText); }

void LivesUI::Update() {
  if (Text* label = livesText.Get()) label->text = std::to_string(PlayerStats::Lives) + " LIVES";
}

}  // namespace aq
