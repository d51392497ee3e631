#pragma once
// DailyReward: what one day of the daily-rewards calendar gives, as scene data sets it.
#include <string>

#include "platform/core/reflection.h"

namespace aq {

struct DailyReward {
  AQ_TYPE(DailyReward)
  /// What is given ("Coins", "Gems", or the name of an item when amount is 0).
  std::string unit;
  /// How many of the unit; 0 for a one-off item.
  int amount = 0;
  /// Name of the picture shown for the reward.
  std::string picture;
};

}  // namespace aq
