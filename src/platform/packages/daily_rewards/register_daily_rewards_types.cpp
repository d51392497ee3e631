/*
 * Makes the calendar, its day tile and the tile's state enum known to the type system.
 */
#include "platform/packages/daily_rewards/register_daily_rewards_types.h"

#include "platform/packages/daily_rewards/daily_reward_ui.h"
#include "platform/packages/daily_rewards/daily_rewards.h"

namespace aq {

void RegisterDailyRewardsTypes() {
  // Pairs each state's name with its enumerator; a state added to the enum needs its own entry
  // here to be known by name.
  RegisterEnum<DailyRewardUI::DailyRewardState>("DailyRewardState",
                                                {{"UNCLAIMED_AVAILABLE", DailyRewardUI::DailyRewardState::UNCLAIMED_AVAILABLE},
                                                 {"UNCLAIMED_UNAVAILABLE", DailyRewardUI::DailyRewardState::UNCLAIMED_UNAVAILABLE},
                                                 {"CLAIMED", DailyRewardUI::DailyRewardState::CLAIMED}});
  RegisterType<DailyRewards>();
  RegisterType<DailyRewardUI>();
}

}  // namespace aq
