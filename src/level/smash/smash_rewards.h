#pragma once
// The two rewards of the smash rules, on the level's gorilla and level flow. Either half
// is skipped when its controller is missing.
namespace aq::SmashRewards {

/// A felled building, small building or launcher: +5 power below 90, then +10 s below 110 s.
void SmashBonus();
/// A destroyed target: +20 s below 100 s; +25 power below 75, otherwise +20 below 80.
void TargetBonus();

}  // namespace aq::SmashRewards
