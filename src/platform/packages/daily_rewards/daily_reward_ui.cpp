/*
 * Fills one calendar tile from the day, reward and state that are set on it. Initialize writes the
 * labels and the picture, while Refresh handles only what depends on the state, so a new state
 * needs Refresh and a new day or reward needs Initialize. A widget reference that resolves to
 * nothing is skipped.
 */
#include "platform/packages/daily_rewards/daily_reward_ui.h"

#include "platform/core/game_object.h"

namespace aq {

AQ_DEFINE_TYPE(DailyRewardUI, Behaviour)
void DailyRewardUI::Reflect(TypeBuilder<DailyRewardUI>& t) {
  t.Field("day", &DailyRewardUI::day)
      .Field("reward", &DailyRewardUI::reward)
      .Field("state", &DailyRewardUI::state)
      .Field("textDay", &DailyRewardUI::textDay)
      .Field("textReward", &DailyRewardUI::textReward)
      .Field("imageReward", &DailyRewardUI::imageReward)
      .Field("imageBackground", &DailyRewardUI::imageBackground)
      .Field("claimedMark", &DailyRewardUI::claimedMark)
      .Field("colorAvailable", &DailyRewardUI::colorAvailable)
      .Field("colorUnavailable", &DailyRewardUI::colorUnavailable)
      .Field("colorClaimed", &DailyRewardUI::colorClaimed)
      .Method("Initialize", &DailyRewardUI::Initialize)
      .Method("Refresh", &DailyRewardUI::Refresh);
}

void DailyRewardUI::Initialize() {
  if (Text* t = textDay.Get()) t->SetText("Day " + std::to_string(day));
  if (Text* t = textReward.Get())
    t->SetText(reward.amount > 0 ? std::to_string(reward.amount) + " " + reward.unit : reward.unit);
  if (Image* i = imageReward.Get()) i->SetSprite(reward.picture);
}

void DailyRewardUI::Refresh() {
  if (Image* bg = imageBackground.Get()) {
    // There is no default case: a state added to the enum would keep the tile's previous colour
    // until it gets a case here.
    switch (state) {
      case DailyRewardState::UNCLAIMED_AVAILABLE: bg->color = colorAvailable; break;
      case DailyRewardState::UNCLAIMED_UNAVAILABLE: bg->color = colorUnavailable; break;
      case DailyRewardState::CLAIMED: bg->color = colorClaimed; break;
    }
  }
  // Set both ways, so the mark disappears again when the calendar starts over.
  if (GameObject* mark = claimedMark.Get()) mark->SetActive(state == DailyRewardState::CLAIMED);
}

}  // namespace aq
