/*
 * Drives the store page around one index, countBoat: the arrows change it, and the price, the lock
 * panels and the camera follow from it. Buttons arrive by name in OnClick, wait in a coroutine and
 * are carried out by OnClickComplete. The buying and unlocking methods write the stored keys and
 * then call CallDebug, which redraws the page from those keys. A gorilla's lock key holds the
 * videos still needed, and zero or less means unlocked.
 */
#include "frontend/store/boat_selection_page_handler.h"

#include <algorithm>
#include <limits>

#include "frontend/checked_index.h"
#include "frontend/menu_calls.h"
#include "frontend/store/camera_lerp.h"
#include "platform/audio/sound_player.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/scene/scene_system.h"
#include "platform/services/link_settings.h"
#include "progress/stored_keys.h"

namespace aq {
namespace {

// Gorillas the store shows; the lock keys "Car0".."Car4" and the display points follow it.
constexpr int kShownGorillas = 5;

// Gives null for an empty reference instead of calling through it.
template <class C>
GameObject* ObjectOf(const Ref<C>& c) {
  return c ? c->gameObject() : nullptr;
}

}  // namespace

SingleInstance<BoatSelectionPageHandler> BoatSelectionPageHandler::_instance;

AQ_DEFINE_TYPE(BoatSelectionPageHandler, Behaviour)
void BoatSelectionPageHandler::Reflect(TypeBuilder<BoatSelectionPageHandler>& t) {
  t.StaticField("_instance", &BoatSelectionPageHandler::_instance)
      .Field("countBoat", &BoatSelectionPageHandler::countBoat)
      .Field("BTN_RIGHT", &BoatSelectionPageHandler::BTN_RIGHT)
      .Field("BTN_LEFT", &BoatSelectionPageHandler::BTN_LEFT)
      .Field("PlayBtn", &BoatSelectionPageHandler::PlayBtn)
      .Field("BuyCar", &BoatSelectionPageHandler::BuyCar)
      .Field("TotalCoins", &BoatSelectionPageHandler::TotalCoins)
      .Field("CarPrice", &BoatSelectionPageHandler::CarPrice)
      .Field("TEXT_WATCHUNLOCK", &BoatSelectionPageHandler::TEXT_WATCHUNLOCK)
      .Field("BuyCarTex", &BoatSelectionPageHandler::BuyCarTex)
      .Field("StorePanel", &BoatSelectionPageHandler::StorePanel)
      .Field("GorillaSelectionPanel", &BoatSelectionPageHandler::GorillaSelectionPanel)
      .Method("OnClick", &BoatSelectionPageHandler::OnClick)
      .Method("OnClickComplete", &BoatSelectionPageHandler::OnClickComplete)
      .Method("CallDebug", &BoatSelectionPageHandler::CallDebug)
      .Method("WatchVideo", &BoatSelectionPageHandler::WatchVideo)
      .Method("BuyCarByCoins", &BoatSelectionPageHandler::BuyCarByCoins)
      .Method("UnlockSecondShip", &BoatSelectionPageHandler::UnlockSecondShip)
      .Method("UnlockAllGorillas", &BoatSelectionPageHandler::UnlockAllGorillas)
      .Method("SetCarIndex", &BoatSelectionPageHandler::SetCarIndex)
      .Method("PlayPlaneSound", &BoatSelectionPageHandler::PlayPlaneSound)
      .Method("PlayHelicopterSound", &BoatSelectionPageHandler::PlayHelicopterSound)
      .Method("LateCallGorillaSound2", &BoatSelectionPageHandler::LateCallGorillaSound2);
}

BoatSelectionPageHandler* BoatSelectionPageHandler::Instance() { return _instance.GetOrFind(); }
void BoatSelectionPageHandler::SetInstance(BoatSelectionPageHandler* value) { _instance.Set(value); }

void BoatSelectionPageHandler::Start() {
  InvokeRepeating("PlayPlaneSound", 0, 11);
  InvokeRepeating("PlayHelicopterSound", 0, 23);
  if (SoundPlayer* player = SoundPlayer::Instance()) {
    player->PlayMusic("Music1");
    player->PlaySound("Gorilla1");
  }
  SetPanelActive(StorePanel.Get(), false);
  if (TotalCoins) TotalCoins->text = std::to_string(keys::Get(keys::TotalCoins));
  // The first-visit count runs for gorilla 0, which starts unlocked and so stays unlocked.
  WatchVideo();
  CallDebug();
  // The stored index may come from older or damaged data; one outside 0..4 is read as 0, so the
  // lock key and price lookups stay in range.
  countBoat = static_cast<int>(CheckedIndex(keys::Get(keys::CarIndex), kShownGorillas, "Stored CarIndex"));
  if (CameraLerp* camera = CameraLerp::Instance()) camera->At_FirstTruck(countBoat);
  // The prompts are named calls the page does not offer, so they come to nothing.
  const int count = keys::Get(keys::Count);
  if (count == 1 || count == 3 || count == 5 || count == 7 || count == 9) Invoke("ShowRateUsPopUp", 1);
  const int discount = keys::Get(keys::DiscountCount);
  if (discount == 2 || discount == 4 || discount == 6 || discount == 8) Invoke("ShowDiscountPopUp", 1);
}

// Handles only the two ends of the row. For 1 to 3 it changes nothing and relies on MoveToShown
// having switched both arrows on.
void BoatSelectionPageHandler::Update() {
  if (countBoat >= 4) {
    SetPanelActive(ObjectOf(BTN_RIGHT), false);
    SetPanelActive(ObjectOf(BTN_LEFT), true);
  }
  if (countBoat <= 0) {
    SetPanelActive(ObjectOf(BTN_LEFT), false);
    SetPanelActive(ObjectOf(BTN_RIGHT), true);
  }
}

// Falls back to Car0 when there is no key for the index, so callers can use the returned reference
// without a check.
const keys::IntKey& BoatSelectionPageHandler::LockKey() const {
  // countBoat stays inside 0..4, the gorillas that have a "Car" key.
  const keys::IntKey* key = keys::Car(countBoat);
  return key ? *key : keys::Car0;
}

int BoatSelectionPageHandler::ShownPrice() const {
  // An empty list reads as price 0, because there would be no valid index to look up in it.
  if (CarPrice.empty()) return 0;
  return CarPrice[CheckedIndex(countBoat, CarPrice.size(), "BoatSelectionPageHandler.CarPrice")];
}

// Redraws everything that depends on the shown gorilla or the coin total. Call it after changing
// countBoat, a lock key or the coins, or the page keeps showing the old state.
void BoatSelectionPageHandler::CallDebug() {
  if (BuyCarTex) BuyCarTex->text = std::to_string(ShownPrice());
  if (TotalCoins) TotalCoins->text = std::to_string(keys::Get(keys::TotalCoins));
  const int videos = keys::Get(LockKey());
  if (TEXT_WATCHUNLOCK) TEXT_WATCHUNLOCK->text = "Watch " + std::to_string(videos) + (videos >= 2 ? " Videos" : " Video");
  // Exactly one of the two panels is meant to show. Counts below zero are unlocked as well, so a
  // key lowered past 0 by WatchVideo keeps its gorilla open.
  const bool unlocked = videos <= 0;
  SetPanelActive(PlayBtn.Get(), unlocked);
  SetPanelActive(BuyCar.Get(), !unlocked);
}

// Takes one video off the shown gorilla's count and redraws: a stored 5 becomes 4, and when 1
// becomes 0 the choose button replaces the buy panel.
void BoatSelectionPageHandler::WatchVideo() {
  PlayNamedSound("Button_Click");
  keys::Add(LockKey(), -1);
  CallDebug();
}

void BoatSelectionPageHandler::BuyCarByCoins() {
  PlayNamedSound("Button_Click");
  // Both values are widened to 64 bits so that the subtraction below cannot overflow before it is
  // clamped.
  const long long coins = keys::Get(keys::TotalCoins);
  const long long price = ShownPrice();
  // Too few coins leaves everything as it was, apart from the click sound. An exact match is
  // enough: 500 coins at a price of 500 leave 0 and unlock the gorilla.
  if (coins < price) return;
  // A negative price from data would add coins: the sum is kept inside 32 bits.
  const long long left = std::clamp(coins - price, static_cast<long long>(std::numeric_limits<int>::min()),
                                    static_cast<long long>(std::numeric_limits<int>::max()));
  keys::Set(keys::TotalCoins, static_cast<int>(left));
  // Clears the whole count at once, however many videos were still needed.
  keys::Set(LockKey(), 0);
  CallDebug();
}

void BoatSelectionPageHandler::UnlockSecondShip() {
  PlayNamedSound("Button_Click");
  // Unlocks gorilla 1 whichever one is shown. The keys are written before the link is opened and
  // its result is dropped, so the unlock stands even if the link fails to open.
  keys::Set(keys::Car1, 0);
  keys::Set(keys::YouTube, 1);
  CallDebug();
  (void)LinkSettings::Game().Open("videoChannel");
}

void BoatSelectionPageHandler::UnlockAllGorillas() {
  // Car0 is left out, its first-run default being 0 already. Car5 is cleared too, although this
  // page shows only indices 0 to 4.
  for (const keys::IntKey* key : {&keys::Car1, &keys::Car2, &keys::Car3, &keys::Car4, &keys::Car5}) keys::Set(*key, 0);
  keys::Set(keys::UnlockAllTractors, 1);
  CallDebug();
}

void BoatSelectionPageHandler::SetCarIndex() {
  PlayNamedSound("Button_Click");
  // Both keys are written before the scene change so the next scene can read the choice; CarIndex
  // also selects the starting gorilla on the next visit to this page.
  keys::Set(keys::GorillaMat, countBoat);
  keys::Set(keys::CarIndex, countBoat);
  SceneManager::LoadScene("LevelSelection");
}

void BoatSelectionPageHandler::OnClick(std::string click) { StartCoroutine(ClickAfterDelay(std::move(click))); }

// The name is taken by value so that it lives in the coroutine during the wait; a reference could
// outlive the caller's string.
Routine BoatSelectionPageHandler::ClickAfterDelay(std::string click) {
  co_await WaitForSeconds{0.35f};
  OnClickComplete(click);
}

// Needs countBoat to hold the new index already, as the camera and texts are taken from it. Both
// arrows are switched on here and Update hides one again at an end: after 3 becomes 4, the right
// arrow goes off in the next Update.
void BoatSelectionPageHandler::MoveToShown() {
  SetPanelActive(ObjectOf(BTN_RIGHT), true);
  SetPanelActive(ObjectOf(BTN_LEFT), true);
  if (CameraLerp* camera = CameraLerp::Instance()) camera->At_FirstTruck(countBoat);
  CallDebug();
}

void BoatSelectionPageHandler::OnClickComplete(std::string click) {
  static constexpr std::string_view kNames[] = {"BTN_RARROW", "BTN_LARROW",  "BTN_WATCHVIDEO", "BTN_BACK",
                                                "BTN_UNLOCKALLBOATS", "BTN_MOREGAMES", "BTN_STORE", "BTN_CLOSE_STORE"};
  // An unknown name is dropped before the click sound, so it has no effect at all.
  if (std::find(std::begin(kNames), std::end(kNames), click) == std::end(kNames)) return;
  PlayNamedSound("Button_Click");
  if (click == "BTN_RARROW") {
    // Tested after the delay, not when the button is pressed: of two quick presses at index 3, the
    // first moves to 4 and the second finds 4 and moves nothing. This and the left-arrow test keep
    // countBoat inside 0..4.
    if (countBoat <= 3) {
      ++countBoat;
      MoveToShown();
    }
  } else if (click == "BTN_LARROW") {
    if (countBoat >= 1) {
      --countBoat;
      MoveToShown();
    }
  } else if (click == "BTN_BACK") {
    Log("BTN_BACK");
    SceneManager::LoadScene("MainMenu");
  } else if (click == "BTN_STORE") {
    Log("In");
    SetPanelActive(GorillaSelectionPanel.Get(), false);
    SetPanelActive(StorePanel.Get(), true);
  } else if (click == "BTN_CLOSE_STORE") {
    Log("BTN_BACK");
    SetPanelActive(StorePanel.Get(), false);
    SetPanelActive(GorillaSelectionPanel.Get(), true);
  } else {
    Log(click);  // BTN_WATCHVIDEO, BTN_UNLOCKALLBOATS, BTN_MOREGAMES only log their name
  }
}

void BoatSelectionPageHandler::PlayPlaneSound() { PlayNamedSound("AirPlane"); }
void BoatSelectionPageHandler::PlayHelicopterSound() { PlayNamedSound("Helicopter"); }
void BoatSelectionPageHandler::LateCallGorillaSound2() { PlayNamedSound("Gorilla2"); }

}  // namespace aq
