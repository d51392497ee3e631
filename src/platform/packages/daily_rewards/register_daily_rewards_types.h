#pragma once
namespace aq {
/// Registers the daily-rewards calendar and its day tile (idempotent).
void RegisterDailyRewardsTypes();
}  // namespace aq
