/*
 * Keeps day tiles, a countdown and a claim button in step with a DailyRewards calendar. Awake has
 * to find the calendar before OnEnable can subscribe to it, and Start builds the tiles and draws
 * them. Once the calendar reports that it is initialised, TickTime runs every frame and
 * CheckTimeDifference redraws when the wait is over. Claim_Button just asks the calendar to claim;
 * the coins are paid in OnClaimPrize, which listens to the calendar's claim event. The shared flag
 * readyToClaim holds the countdown still while a reward waits.
 */
#include "frontend/daily/daily_rewards_interface.h"

#include <array>

#include <fmt/format.h>

#include "frontend/audio/audio_manager_new.h"
#include "frontend/daily/menu_services.h"
#include "frontend/menu/main_menu_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "progress/preferences.h"

namespace aq {
namespace {

constexpr std::array<int, 7> kDayCoins = {100, 200, 250, 350, 500, 700, 1000};
constexpr int kSecondsPerHour = 3600;

using State = DailyRewardUI::DailyRewardState;

}  // namespace

AQ_DEFINE_TYPE(DailyRewardsInterface, Behaviour)
void DailyRewardsInterface::Reflect(TypeBuilder<DailyRewardsInterface>& t) {
  t.Field("isDebug", &DailyRewardsInterface::isDebug)
      .Field("panelDebug", &DailyRewardsInterface::panelDebug)
      .Field("panelReward", &DailyRewardsInterface::panelReward)
      .Field("textReward", &DailyRewardsInterface::textReward)
      .Field("buttonClaim", &DailyRewardsInterface::buttonClaim)
      .Field("imageReward", &DailyRewardsInterface::imageReward)
      .Field("textTimeDue", &DailyRewardsInterface::textTimeDue)
      .Field("readyToClaim", &DailyRewardsInterface::readyToClaim)
      .Field("dailyRewardsUI", &DailyRewardsInterface::dailyRewardsUI)
      .Field("dailyRewards", &DailyRewardsInterface::dailyRewards)
      .Field("dailyRewardGo", &DailyRewardsInterface::dailyRewardGo)
      .Field("top_bar_text", &DailyRewardsInterface::top_bar_text)
      .Field("Reward_2X", &DailyRewardsInterface::Reward_2X)
      .Field("No_Video_Avaiable_Panel", &DailyRewardsInterface::No_Video_Avaiable_Panel)
      .Method("Claim_Button", &DailyRewardsInterface::Claim_Button)
      .Method("Close_Reward_Given_Panel", &DailyRewardsInterface::Close_Reward_Given_Panel)
      .Method("Reward_2x", &DailyRewardsInterface::Reward_2x)
      .Method("Double_Coins", &DailyRewardsInterface::Double_Coins)
      .Method("Advanced_One_Day", &DailyRewardsInterface::Advanced_One_Day)
      .Method("advance_one_hour", &DailyRewardsInterface::advance_one_hour)
      .Method("Reset_All_Values", &DailyRewardsInterface::Reset_All_Values)
      .Method("Not_Video", &DailyRewardsInterface::Not_Video)
      .Method("OnClaimPrize", &DailyRewardsInterface::OnClaimPrize)
      .Method("OnInitialize", &DailyRewardsInterface::OnInitialize)
      .Method("InitializeDailyRewardsUI", &DailyRewardsInterface::InitializeDailyRewardsUI)
      .Method("UpdateUI", &DailyRewardsInterface::UpdateUI)
      .Method("CheckTimeDifference", &DailyRewardsInterface::CheckTimeDifference)
      .Method("TickTime", &DailyRewardsInterface::TickTime);
}

// Day 1 reads slot 0 and pays 100, day 7 reads slot 6 and pays 1000. Day 0 or day 8 fails the
// range test and gives 0 without touching the array.
int DailyRewardsInterface::CoinsForDay(int day) {
  return day >= 1 && day <= static_cast<int>(kDayCoins.size()) ? kDayCoins[static_cast<std::size_t>(day - 1)] : 0;
}

void DailyRewardsInterface::Awake() {
  World* world = World::CurrentOrNull();
  GameObject* holder = world ? world->FindWithTag("Daily_Rewards") : nullptr;
  // The tag lookup replaces whatever the field held before. If it finds nothing the reference
  // stays empty, and the other methods test for that before they use the calendar.
  dailyRewards = holder ? holder->GetComponent<DailyRewards>() : nullptr;
  if (!dailyRewards.Get())
    LogError("DailyRewardsInterface: no object tagged \"Daily_Rewards\" with a DailyRewards calendar in the scene");
}

void DailyRewardsInterface::OnEnable() {
  DailyRewards* calendar = dailyRewards.Get();
  if (!calendar) return;
  // The callbacks hold a Ref and test it on each call, so one that fires after the panel is gone
  // does nothing. The plain this given as first argument is the key by which OnDisable removes
  // them.
  Ref<DailyRewardsInterface> self(this);
  calendar->onClaimPrize.Add(this, [self](int day) {
    if (DailyRewardsInterface* p = self.Get()) p->OnClaimPrize(day);
  });
  calendar->AddInitializeListener(this, [self](bool error) {
    if (DailyRewardsInterface* p = self.Get()) p->OnInitialize(error);
  });
}

void DailyRewardsInterface::OnDisable() {
  if (DailyRewards* calendar = dailyRewards.Get()) {
    calendar->onClaimPrize.Remove(this);
    calendar->RemoveInitializeListener(this);
  }
}

void DailyRewardsInterface::Start() {
  // Tiles must exist before UpdateUI, which walks dailyRewardsUI. An OnInitialize that arrives
  // before Start finds no tiles, so the UpdateUI call at the end is the one that draws them.
  InitializeDailyRewardsUI();
  if (GameObject* debug = panelDebug.Get()) debug->SetActive(isDebug);
  // The balance shows from the first frame, not only after a claim.
  if (Text* top = top_bar_text.Get()) top->SetText(std::to_string(Preferences::Instance()->Coins()));
  UpdateUI();
}

void DailyRewardsInterface::InitializeDailyRewardsUI() {
  // Emptied first so that a second call does not list the same tiles twice.
  dailyRewardsUI.clear();
  DailyRewards* calendar = dailyRewards.Get();
  if (!calendar) return;
  const int days = calendar->DayCount();
  if (static_cast<int>(dailyRewardGo.size()) < days)
    LogError(fmt::format("DailyRewardsInterface: {} day tiles for {} calendar days; only the tiles there are shown",
                         dailyRewardGo.size(), days));
  // Stops at the shorter of the two counts: 7 days with 5 tiles fill days 1 to 5, and 7 days with
  // 9 tiles leave the last two tiles untouched.
  for (int d = 1; d <= days && d <= static_cast<int>(dailyRewardGo.size()); ++d) {
    GameObject* go = dailyRewardGo[static_cast<std::size_t>(d - 1)].Get();
    DailyRewardUI* tile = go ? go->GetComponent<DailyRewardUI>() : nullptr;
    if (!tile) continue;  // a missing tile is skipped; the others still show their days
    // Day and reward are set before Initialize, so the tile has its data when it sets itself up.
    tile->day = d;
    if (const DailyReward* r = calendar->GetReward(d)) tile->reward = *r;
    tile->Initialize();
    dailyRewardsUI.emplace_back(tile);
  }
}

void DailyRewardsInterface::OnInitialize(bool error) {
  if (error) return;
  UpdateUI();
  CheckTimeDifference();
  // A repeated initialise event would otherwise leave two endless TickTime loops running side by
  // side.
  StopCoroutine(ticking_);
  ticking_ = StartCoroutine(TickTime());
}

Routine DailyRewardsInterface::TickTime() {
  for (;;) {
    // The calendar ticks first, so the countdown below is read after this frame's tick.
    if (DailyRewards* calendar = dailyRewards.Get()) calendar->TickTime();
    CheckTimeDifference();
    co_await NextFrame();
  }
}

// Asks the calendar for its current state and derives every tile from two numbers. With
// availableReward 3 and lastReward 2, tiles 1 and 2 are claimed, 3 can be claimed and 4 onwards
// must wait. An availableReward of 0 matches no tile, since days start at 1, so the claim button
// is hidden and readyToClaim becomes false.
void DailyRewardsInterface::UpdateUI() {
  DailyRewards* calendar = dailyRewards.Get();
  int available = 0, last = 0;
  if (calendar) {
    calendar->CheckRewards();
    available = calendar->availableReward;
    last = calendar->lastReward;
  }
  bool isAvailable = false;
  for (const Ref<DailyRewardUI>& ref : dailyRewardsUI) {
    DailyRewardUI* tile = ref.Get();
    if (!tile) continue;
    // Tested before the comparison with last, because the available day is normally also greater
    // than last and would otherwise be drawn as not yet available.
    if (tile->day == available) {
      tile->state = State::UNCLAIMED_AVAILABLE;
      isAvailable = true;
    } else if (tile->day > last) {
      tile->state = State::UNCLAIMED_UNAVAILABLE;
    } else {
      tile->state = State::CLAIMED;
    }
    tile->Refresh();
  }
  if (Button* claim = buttonClaim.Get()) claim->gameObject()->SetActive(isAvailable);
  if (isAvailable)
    if (Text* due = textTimeDue.Get()) due->SetText("claim your reward!");
  readyToClaim = isAvailable;
}

void DailyRewardsInterface::CheckTimeDifference() {
  // While a reward waits, the label keeps "claim your reward!" and no countdown text overwrites
  // it.
  if (readyToClaim) return;
  DailyRewards* calendar = dailyRewards.Get();
  if (!calendar) return;
  if (calendar->TimeUntilNextReward().count() <= 0) {
    readyToClaim = true;
    // UpdateUI sets readyToClaim again from the tiles, so it stays true only if a tile shows the
    // available day.
    UpdateUI();
    return;
  }
  if (Text* due = textTimeDue.Get()) due->SetText(fmt::format(" {0}", calendar->GetFormattedTimeToNextReward()));
}

void DailyRewardsInterface::Claim_Button() {
  if (AudioManager_New* audio = MenuServices::OwnAudio()) audio->Play_CoinSound();
  if (DailyRewards* calendar = dailyRewards.Get()) calendar->ClaimPrize();
  readyToClaim = false;
  // Redraws from the calendar's state after the claim, which also decides whether the claim button
  // stays visible.
  UpdateUI();
}

// Shows the reward panel and pays the day. The message takes amount and unit from the calendar's
// reward, but the coins come from CoinsForDay, so the two tables have to be changed together for
// the text to match the payment. A day the calendar does not know falls back to a default
// DailyReward.
void DailyRewardsInterface::OnClaimPrize(int day) {
  if (GameObject* panel = panelReward.Get()) panel->SetActive(true);
  DailyRewards* calendar = dailyRewards.Get();
  const DailyReward* r = calendar ? calendar->GetReward(day) : nullptr;
  const DailyReward none;
  const DailyReward& reward = r ? *r : none;
  if (Text* t = textReward.Get()) {
    t->SetText(reward.amount >= 1 ? fmt::format("You got {0} {1}!", reward.amount, reward.unit)
                                  : fmt::format("You unlocked  {0}!", reward.unit));
  }
  if (const int coins = CoinsForDay(day); coins > 0) {
    if (Image* img = imageReward.Get()) img->SetSprite(reward.picture);
    auto record = Preferences::Instance();
    // Saturating, so a balance near the integer limit stops there and does not wrap to a negative
    // number.
    record->_Coin = Math::SaturatingAdd(record->_Coin, coins);
    record->Save();
  }
  // Read after the save, so the label includes the coins just paid.
  if (Text* top = top_bar_text.Get()) top->SetText(std::to_string(Preferences::Instance()->Coins()));
}

void DailyRewardsInterface::Reward_2x() {
  if (AudioManager_New* audio = MenuServices::OwnAudio()) audio->Play_CoinSound();
  // The whole balance doubles, held at the 32-bit limit.
  const int current = Preferences::Instance()->Coins();
  // A balance of 1500 becomes 3000, while 1500000000 stops at 2147483647.
  const int doubled = Math::SaturatingAdd(current, current);
  if (Text* top = top_bar_text.Get()) top->SetText(std::to_string(doubled));
  if (Text* t = textReward.Get()) t->SetText(fmt::format("Congratulations! You have achieved {0} coins.", doubled));
  auto record = Preferences::Instance();
  record->_Coin = doubled;
  record->Save();
  // Stays off until Close_Reward_Given_Panel turns it on again for the next reward.
  if (Button* b = Reward_2X.Get()) b->interactable = false;
}

void DailyRewardsInterface::Double_Coins() { if (AudioManager_New* audio = MenuServices::OwnAudio()) audio->Play_ButtonClickSound(); }

void DailyRewardsInterface::Close_Reward_Given_Panel() {
  if (GameObject* panel = panelReward.Get()) panel->SetActive(false);
  if (Button* b = Reward_2X.Get()) b->interactable = true;
  if (MainMenuManager* menu = MenuServices::MenuManager()) menu->HideDailyRewardPanel();
}

Routine DailyRewardsInterface::Not_Video() {
  if (GameObject* notice = No_Video_Avaiable_Panel.Get()) notice->SetActive(true);
  co_await WaitForSeconds(1.5f);
  // Looked up again after the wait, because the notice may have been destroyed in those 1.5
  // seconds.
  if (GameObject* notice = No_Video_Avaiable_Panel.Get()) notice->SetActive(false);
}

void DailyRewardsInterface::Advanced_One_Day() {
  // Moves the calendar's debug time on by 24 * 3600 = 86400 seconds; UpdateUI then shows the
  // effect at once.
  if (DailyRewards* calendar = dailyRewards.Get()) calendar->AddDebugTime(24 * kSecondsPerHour);
  UpdateUI();
}

void DailyRewardsInterface::advance_one_hour() {
  if (DailyRewards* calendar = dailyRewards.Get()) calendar->AddDebugTime(kSecondsPerHour);
  UpdateUI();
}

void DailyRewardsInterface::Reset_All_Values() {
  if (DailyRewards* calendar = dailyRewards.Get()) {
    calendar->Reset();
    calendar->SetDebugTime(0);
    calendar->SetLastRewardTime(DailyRewards::TimePoint::min());
  }
  // Nothing is redrawn here. Clearing the flag lets CheckTimeDifference look at the calendar
  // again, and it calls UpdateUI once no waiting time is left.
  readyToClaim = false;
}

}  // namespace aq
