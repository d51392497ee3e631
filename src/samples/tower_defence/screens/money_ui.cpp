/*
 * Rewrites the money label from PlayerStats on every update, so spending code needn't notify it.
 */
#include "samples/tower_defence/screens/money_ui.h"

#include <string>

#include "samples/tower_defence/player_stats.h"

namespace aq {

AQ_DEFINE_TYPE(MoneyUI, Behaviour)
void MoneyUI::Reflect(TypeBuilder<MoneyUI>& t) { t.Field("moneyText", &MoneyUI::moneyText); }

void MoneyUI::Update() {
  if (Text* label = moneyText.Get()) label->text = "$" + std::to_string(PlayerStats::Money);
}

}  // namespace aq
