/*
 * Exposes a reward's unit, amount and picture to reflection under their own member names.
 */
#include "platform/packages/daily_rewards/daily_reward.h"

namespace aq {

AQ_DEFINE_TYPE(DailyReward, void)
void DailyReward::Reflect(TypeBuilder<DailyReward>& t) {
  t.Field("unit", &DailyReward::unit).Field("amount", &DailyReward::amount).Field("picture", &DailyReward::picture);
}

}  // namespace aq
