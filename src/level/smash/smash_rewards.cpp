#include "level/smash/smash_rewards.h"

#include "level/flow/in_game_ui_manager.h"
#include "level/gorilla/player_manager.h"

namespace aq::SmashRewards {

// The limit is tested before adding: 109 seconds become 119, while 110 stay 110.
void SmashBonus() {
  if (PlayerManager* gorilla = PlayerManager::Instance()) gorilla->PowerBonus();
  if (InGameUIManager* level = InGameUIManager::Instance(); level && level->TimeValue < 110) level->TimeValue += 10;
}

// Here 99 seconds become 119. Power of 74 becomes 99, 75 becomes 95, and 80 or more stays
// unchanged.
void TargetBonus() {
  if (InGameUIManager* level = InGameUIManager::Instance(); level && level->TimeValue < 100) level->TimeValue += 20;
  if (PlayerManager* gorilla = PlayerManager::Instance()) {
    if (gorilla->gorillaPower < 75) gorilla->gorillaPower += 25;
    else if (gorilla->gorillaPower < 80) gorilla->gorillaPower += 20;
  }
}

}  // namespace aq::SmashRewards
