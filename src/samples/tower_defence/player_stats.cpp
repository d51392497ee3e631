/*
 * Keeps the money, lives and rounds in statics, so other classes reach them without an instance;
 * Start sets them anew for each level.
 */
#include "samples/tower_defence/player_stats.h"

#include "platform/packages/tower_defence/build_manager.h"

namespace aq {

int PlayerStats::Money = 0;
int PlayerStats::Lives = 0;
int PlayerStats::Rounds = 0;

AQ_DEFINE_TYPE(PlayerStats, Behaviour)
void PlayerStats::Reflect(TypeBuilder<PlayerStats>& t) {
  t.StaticField("Money", &PlayerStats::Money)
      .Field("startMoney", &PlayerStats::startMoney)
      .StaticField("Lives", &PlayerStats::Lives)
      .Field("startLives", &PlayerStats::startLives)
      .StaticField("Rounds", &PlayerStats::Rounds);
}

void PlayerStats::Start() {
  // Shares the address of the static, not a copy, so BuildManager sees later changes.
  BuildManager::money = &Money;
  Money = startMoney;
  Lives = startLives;
  Rounds = 0;
}

}  // namespace aq
