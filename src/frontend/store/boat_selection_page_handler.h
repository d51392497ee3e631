#pragma once
// The gorilla store page: browses the five gorillas with the arrows, shows the choose
// button for an unlocked gorilla or the buy panel (price, videos still needed) for a
// locked one, buys with "TotalCoins", counts unlock videos, and stores the chosen gorilla
// ("CarIndex" and "GorillaMat") before opening level selection.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/single_instance.h"
#include "platform/ui/ui_components.h"
#include "progress/stored_keys.h"

namespace aq {

class BoatSelectionPageHandler : public Behaviour {
  AQ_COMPONENT(BoatSelectionPageHandler)
  /// The cached page, or the first live one (then cached); nullptr outside the store.
  [[nodiscard]] static BoatSelectionPageHandler* Instance();
  static void SetInstance(BoatSelectionPageHandler* value);

  Ref<Button> BTN_RIGHT;
  Ref<Button> BTN_LEFT;
  /// The choose button (unlocked gorilla) and the buy panel (locked gorilla).
  Ref<GameObject> PlayBtn;
  Ref<GameObject> BuyCar;
  Ref<Text> TotalCoins;
  /// Price in coins of each gorilla, by index.
  std::vector<int> CarPrice;
  Ref<Text> TEXT_WATCHUNLOCK;
  Ref<Text> BuyCarTex;
  Ref<GameObject> StorePanel;
  Ref<GameObject> GorillaSelectionPanel;

  void Start() override;
  void Update() override;

  /// Carries out the named button 0.35 s (scaled time) later.
  void OnClick(std::string click);
  void OnClickComplete(std::string click);
  void CallDebug();
  void WatchVideo();
  void BuyCarByCoins();
  void UnlockSecondShip();
  void UnlockAllGorillas();
  void SetCarIndex();
  void PlayPlaneSound();
  void PlayHelicopterSound();
  void LateCallGorillaSound2();

  /// Index of the gorilla shown.
  [[nodiscard]] int ShownGorilla() const { return countBoat; }

 private:
  Routine ClickAfterDelay(std::string click);
  void MoveToShown();
  [[nodiscard]] const keys::IntKey& LockKey() const;
  [[nodiscard]] int ShownPrice() const;

  int countBoat = 0;
  static SingleInstance<BoatSelectionPageHandler> _instance;
};

}  // namespace aq
