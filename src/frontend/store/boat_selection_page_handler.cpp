#include "frontend/store/boat_selection_page_handler.h"

#include <algorithm>
#include <limits>

#include "frontend/checked_index.h"
#include "frontend/live_instance.h"
#include "platform/services/link_settings.h"
#include "frontend/store/camera_lerp.h"
#include "platform/audio/sound_player.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/scene/scene_system.h"
#include "platform/store/active_store.h"

namespace aq {
namespace {

// Gorillas the store shows; the lock keys "Car0".."Car4" and the display points follow it.
constexpr int kShownGorillas = 5;

void PlayNamed(const char* name) {
  if (SoundPlayer* player = SoundPlayer::Instance()) player->PlaySound(name);
}
void SetActive(GameObject* go, bool active) {
  if (go) go->SetActive(active);
}
template <class C>
GameObject* ObjectOf(const Ref<C>& c) {
  return c ? c->gameObject() : nullptr;
}

}  // namespace

Ref<BoatSelectionPageHandler> BoatSelectionPageHandler::_instance;

AQ_DEFINE_TYPE(BoatSelectionPageHandler, Behaviour)
void BoatSelectionPageHandler::Reflect(TypeBuilder<BoatSelectionPageHandler>& t) {
  t.Field("countBoat", &BoatSelectionPageHandler::countBoat)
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

BoatSelectionPageHandler* BoatSelectionPageHandler::Instance() { return FindLiveInstance(_instance); }
void BoatSelectionPageHandler::SetInstance(BoatSelectionPageHandler* value) { _instance = value; }

void BoatSelectionPageHandler::Start() {
  InvokeRepeating("PlayPlaneSound", 0, 11);
  InvokeRepeating("PlayHelicopterSound", 0, 23);
  if (SoundPlayer* player = SoundPlayer::Instance()) {
    player->PlayMusic("Music1");
    player->PlaySound("Gorilla1");
  }
  SetActive(StorePanel.Get(), false);
  Store& store = ActiveStore();
  if (TotalCoins) TotalCoins->text = std::to_string(store.GetInt("TotalCoins", 0));
  // The first-visit count runs for gorilla 0, which starts unlocked and so stays unlocked.
  WatchVideo();
  CallDebug();
  countBoat = static_cast<int>(CheckedIndex(store.GetInt("CarIndex", 0), kShownGorillas, "Stored CarIndex"));
  if (CameraLerp* camera = CameraLerp::Instance()) camera->At_FirstTruck(countBoat);
  // The prompts are named calls the page does not offer, so they come to nothing.
  const int count = store.GetInt("Count", 0);
  if (count == 1 || count == 3 || count == 5 || count == 7 || count == 9) Invoke("ShowRateUsPopUp", 1);
  const int discount = store.GetInt("DiscountCount", 0);
  if (discount == 2 || discount == 4 || discount == 6 || discount == 8) Invoke("ShowDiscountPopUp", 1);
}

void BoatSelectionPageHandler::Update() {
  if (countBoat >= 4) {
    SetActive(ObjectOf(BTN_RIGHT), false);
    SetActive(ObjectOf(BTN_LEFT), true);
  }
  if (countBoat <= 0) {
    SetActive(ObjectOf(BTN_LEFT), false);
    SetActive(ObjectOf(BTN_RIGHT), true);
  }
}

std::string BoatSelectionPageHandler::LockKey() const { return "Car" + std::to_string(countBoat); }

int BoatSelectionPageHandler::ShownPrice() const {
  if (CarPrice.empty()) return 0;
  return CarPrice[CheckedIndex(countBoat, CarPrice.size(), "BoatSelectionPageHandler.CarPrice")];
}

void BoatSelectionPageHandler::CallDebug() {
  Store& store = ActiveStore();
  if (BuyCarTex) BuyCarTex->text = std::to_string(ShownPrice());
  if (TotalCoins) TotalCoins->text = std::to_string(store.GetInt("TotalCoins", 0));
  const int videos = store.GetInt(LockKey(), 0);
  if (TEXT_WATCHUNLOCK) TEXT_WATCHUNLOCK->text = "Watch " + std::to_string(videos) + (videos >= 2 ? " Videos" : " Video");
  const bool unlocked = videos <= 0;
  SetActive(PlayBtn.Get(), unlocked);
  SetActive(BuyCar.Get(), !unlocked);
}

void BoatSelectionPageHandler::WatchVideo() {
  PlayNamed("Button_Click");
  Store& store = ActiveStore();
  const std::string key = LockKey();
  store.SetInt(key, Math::SaturatingAdd(store.GetInt(key, 0), -1));
  CallDebug();
}

void BoatSelectionPageHandler::BuyCarByCoins() {
  PlayNamed("Button_Click");
  Store& store = ActiveStore();
  const long long coins = store.GetInt("TotalCoins", 0);
  const long long price = ShownPrice();
  if (coins < price) return;
  // A negative price from data would add coins: the sum is kept inside 32 bits.
  const long long left = std::clamp(coins - price, static_cast<long long>(std::numeric_limits<int>::min()),
                                    static_cast<long long>(std::numeric_limits<int>::max()));
  store.SetInt("TotalCoins", static_cast<int>(left));
  store.SetInt(LockKey(), 0);
  CallDebug();
}

void BoatSelectionPageHandler::UnlockSecondShip() {
  PlayNamed("Button_Click");
  Store& store = ActiveStore();
  store.SetInt("Car1", 0);
  store.SetInt("YouTube", 1);
  CallDebug();
  (void)LinkSettings::Game().Open("videoChannel");
}

void BoatSelectionPageHandler::UnlockAllGorillas() {
  Store& store = ActiveStore();
  for (const char* key : {"Car1", "Car2", "Car3", "Car4", "Car5"}) store.SetInt(key, 0);
  store.SetInt("UnlockAllTractors", 1);
  CallDebug();
}

void BoatSelectionPageHandler::SetCarIndex() {
  PlayNamed("Button_Click");
  Store& store = ActiveStore();
  store.SetInt("GorillaMat", countBoat);
  store.SetInt("CarIndex", countBoat);
  SceneManager::LoadScene("LevelSelection");
}

void BoatSelectionPageHandler::OnClick(std::string click) { StartCoroutine(ClickAfterDelay(std::move(click))); }

Routine BoatSelectionPageHandler::ClickAfterDelay(std::string click) {
  co_await WaitForSeconds{0.35f};
  OnClickComplete(click);
}

void BoatSelectionPageHandler::MoveToShown() {
  SetActive(ObjectOf(BTN_RIGHT), true);
  SetActive(ObjectOf(BTN_LEFT), true);
  if (CameraLerp* camera = CameraLerp::Instance()) camera->At_FirstTruck(countBoat);
  CallDebug();
}

void BoatSelectionPageHandler::OnClickComplete(std::string click) {
  static constexpr std::string_view kNames[] = {"BTN_RARROW", "BTN_LARROW",  "BTN_WATCHVIDEO", "BTN_BACK",
                                                "BTN_UNLOCKALLBOATS", "BTN_MOREGAMES", "BTN_STORE", "BTN_CLOSE_STORE"};
  if (std::find(std::begin(kNames), std::end(kNames), click) == std::end(kNames)) return;
  PlayNamed("Button_Click");
  if (click == "BTN_RARROW") {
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
    SetActive(GorillaSelectionPanel.Get(), false);
    SetActive(StorePanel.Get(), true);
  } else if (click == "BTN_CLOSE_STORE") {
    Log("BTN_BACK");
    SetActive(StorePanel.Get(), false);
    SetActive(GorillaSelectionPanel.Get(), true);
  } else {
    Log(click);  // BTN_WATCHVIDEO, BTN_UNLOCKALLBOATS, BTN_MOREGAMES only log their name
  }
}

void BoatSelectionPageHandler::PlayPlaneSound() { PlayNamed("AirPlane"); }
void BoatSelectionPageHandler::PlayHelicopterSound() { PlayNamed("Helicopter"); }
void BoatSelectionPageHandler::LateCallGorillaSound2() { PlayNamed("Gorilla2"); }

}  // namespace aq
