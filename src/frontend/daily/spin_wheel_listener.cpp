/*
 * Allows one free spin per cooldown. CheckSpinAvailability compares the stored time of the last
 * spin with the clock and either frees the spin or starts the countdown. Spin hooks SpinStart and
 * SpinEnd to the wheel and turns it; SpinEnd notes the time and hands over to WaitToCollect, which
 * pays the prize, stores the time and starts the next cooldown. When StartCooldown runs out, it
 * frees the spin again. The flag isFreeSpin is the gate that all these steps share.
 */
#include "frontend/daily/spin_wheel_listener.h"

#include <cmath>

#include <fmt/format.h>

#include "frontend/audio/audio_manager_new.h"
#include "frontend/daily/menu_services.h"
#include "platform/core/function_field_traits.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/services/date_text.h"
#include "platform/services/services.h"
#include "platform/store/active_store.h"
#include "progress/preferences.h"
#include "progress/stored_keys.h"

namespace aq {
namespace {

double SecondsSinceEpoch(std::chrono::system_clock::time_point t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}

void SetActive(GameObject* go, bool active) {
  if (go) go->SetActive(active);
}

}  // namespace

AQ_DEFINE_TYPE(SpinWheelListener, Behaviour)
void SpinWheelListener::Reflect(TypeBuilder<SpinWheelListener>& t) {
  t.Field("spinWheel", &SpinWheelListener::spinWheel)
      .Field("Close_Btn", &SpinWheelListener::Close_Btn)
      .Field("spinButton", &SpinWheelListener::spinButton)
      .Field("timerText", &SpinWheelListener::timerText)
      .Field("spinCooldownHours", &SpinWheelListener::spinCooldownHours)
      .Field("Video_Not_Available_Panel", &SpinWheelListener::Video_Not_Available_Panel)
      .Field("Video_Tex", &SpinWheelListener::Video_Tex)
      .Field("OnSpinStart", &SpinWheelListener::OnSpinStart)
      .Field("OnSpinEnd", &SpinWheelListener::OnSpinEnd)
      .Field("isFreeSpin", &SpinWheelListener::isFreeSpin)
      .Method("CheckSpinAvailability", &SpinWheelListener::CheckSpinAvailability)
      .Method("Spin", &SpinWheelListener::Spin)
      .Method("SubscribeEvents", &SpinWheelListener::SubscribeEvents)
      .Method("UnsubscribeEvents", &SpinWheelListener::UnsubscribeEvents)
      .Method("SpinStart", &SpinWheelListener::SpinStart)
      .Method("SpinEnd", &SpinWheelListener::SpinEnd)
      .Method("WaitToCollect", &SpinWheelListener::WaitToCollect)
      .Method("StartCooldown", &SpinWheelListener::StartCooldown)
      .Method("Video_Not_Available", &SpinWheelListener::Video_Not_Available);
}

// The counterpart of ParseSpinTime: what is written here must be readable there, or the next check
// treats the spin as free.
std::string SpinWheelListener::FormatSpinTime(TimePoint t) { return FormatLocalIso(t); }

std::optional<SpinWheelListener::TimePoint> SpinWheelListener::ParseSpinTime(std::string_view text) {
  return ParseLocalIso(text);
}

std::string SpinWheelListener::CountdownText(double seconds) {
  // Milliseconds rounded, then the fraction of a second dropped; hours are the total.
  const double ms = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 1e15) * 1000.0 : 0.0;
  // 3661.4 s gives 3661400 ms, then 3661 s and "01:01:01"; 59.9996 s rounds up to 60000 ms and
  // shows "00:01:00". The clamp above keeps the value within long long, which llround needs.
  const long long total = std::llround(ms) / 1000;
  return fmt::format("{:02}:{:02}:{:02}", total / 3600, (total / 60) % 60, total % 60);
}

void SpinWheelListener::OnEnable() { CheckSpinAvailability(); }

// Relies on the scene's layout: the first child of the spin button is the overlay, and the timer
// label is switched through its parent. Reordering those children would switch a different object.
void SpinWheelListener::SetOverlayAndTimer(bool shown) {
  if (Button* b = spinButton.Get()) {
    Transform* tr = b->transform();
    if (tr && !tr->children().empty()) SetActive(tr->children().front()->gameObject(), shown);
  }
  if (Text* t = timerText.Get()) {
    Transform* parent = t->transform() ? t->transform()->parent() : nullptr;
    if (parent) SetActive(parent->gameObject(), shown);
  }
}

void SpinWheelListener::SetButtonsInteractable(bool interactable) {
  if (Button* b = Close_Btn.Get()) b->interactable = interactable;
  if (Button* b = spinButton.Get()) b->interactable = interactable;
}

void SpinWheelListener::RunCooldown(float seconds) {
  // Stops the earlier countdown first; otherwise, after the panel is enabled again, two of them
  // would write to the same label.
  StopCoroutine(cooldown_);
  cooldown_ = StartCoroutine(StartCooldown(seconds));
}

void SpinWheelListener::CheckSpinAvailability() {
  if (!keys::Has(keys::LastSpinTime)) {
    isFreeSpin = true;
    SetOverlayAndTimer(false);
    return;
  }
  const std::string text = keys::Get(keys::LastSpinTime);
  const std::optional<TimePoint> last = ParseSpinTime(text);
  if (!last) {
    // A damaged or foreign text must not lock the wheel for ever.
    LogError("SpinWheelListener: \"LastSpinTime\" holds \"" + text +
             "\", not a date and time (YYYY-MM-DDTHH:MM:SS); the spin counts as free");
    isFreeSpin = true;
    SetOverlayAndTimer(false);
    return;
  }
  // The stored time also came from LocalNow, so the two can be subtracted.
  const double now = SecondsSinceEpoch(Services::Get().GetClock().LocalNow());
  const double elapsed = now - SecondsSinceEpoch(*last);
  const double cooldown = static_cast<double>(spinCooldownHours) * 3600.0;
  if (elapsed >= cooldown) {
    SetOverlayAndTimer(false);
    isFreeSpin = true;
    return;
  }
  isFreeSpin = false;
  SetOverlayAndTimer(true);
  // With spinCooldownHours at 24 and a spin 20 hours ago, elapsed is 72000 of 86400 seconds, so
  // 14400 remain and the label starts at "04:00:00".
  RunCooldown(static_cast<float>(cooldown - elapsed));
}

void SpinWheelListener::Spin() {
  if (AudioManager_New* audio = MenuServices::OwnAudio()) audio->Play_ButtonClickSound();
  if (!isFreeSpin) return;
  WheelOfFortune* wheel = spinWheel.Get();
  if (!wheel) {
    LogError("SpinWheelListener: spinWheel is empty; set it to the panel's WheelOfFortune");
    return;
  }
  // Subscribed before the wheel turns, so that both actions are in place when it starts.
  SubscribeEvents();
  wheel->Spin();
}

void SpinWheelListener::SubscribeEvents() {
  // The wheel may outlive this listener, so the actions hold a weak reference.
  Ref<SpinWheelListener> self(this);
  OnSpinStart = [self] {
    if (SpinWheelListener* l = self.Get()) l->SpinStart();
  };
  OnSpinEnd = [self](const WheelPiece& piece) {
    if (SpinWheelListener* l = self.Get()) l->SpinEnd(piece);
  };
  if (WheelOfFortune* wheel = spinWheel.Get()) {
    wheel->SetOnSpinStart(OnSpinStart);
    wheel->SetOnSpinEnd(OnSpinEnd);
  }
  Log("Subscribed Events");
}

void SpinWheelListener::UnsubscribeEvents() {
  // Both are set again by SubscribeEvents before the next turn.
  OnSpinStart = nullptr;
  OnSpinEnd = nullptr;
}

// isFreeSpin stays true until SpinEnd, so switching the buttons off is what holds back a second
// press meanwhile. The close button is off too, until WaitToCollect has stored the prize.
void SpinWheelListener::SpinStart() { SetButtonsInteractable(false); }

void SpinWheelListener::SpinEnd(const WheelPiece& piece) {
  Log("Spin has ended, rewarding player with " + std::to_string(piece.Amount) + " coins");
  UnsubscribeEvents();
  isFreeSpin = false;
  // Taken now and not after the wait in WaitToCollect, so the cooldown counts from the end of the
  // spin. The clock time is for the store, the game time for measuring the short wait.
  spinEndedAt_ = Services::Get().GetClock().LocalNow();
  spinEndedGameTime_ = Time::time();
  // Passes the amount by value, since the coroutine goes on after the reference to piece may have
  // ended.
  StartCoroutine(WaitToCollect(piece.Amount));
}

Routine SpinWheelListener::WaitToCollect(int rewValue) {
  co_await WaitForSeconds(0.2f);
  // The prize and the spin time are written together, so a game closed at any moment
  // has either both (no second spin, prize kept) or neither (the spin is free again).
  keys::Add(keys::coin, rewValue);
  keys::Set(keys::LastSpinTime, FormatSpinTime(spinEndedAt_));
  ActiveStore().Flush();
  MenuServices::ShowMenuCoins(Preferences::Instance()->Coins());
  SetButtonsInteractable(true);
  SetOverlayAndTimer(true);
  // Takes the time since the spin off the cooldown: with 24 hours and 0.2 s gone, 86399.8 s remain
  // and the label starts at "23:59:59".
  const double sinceSpin = std::max(0.0, Time::time() - spinEndedGameTime_);
  RunCooldown(static_cast<float>(static_cast<double>(spinCooldownHours) * 3600.0 - sinceSpin));
  if (AudioManager_New* audio = MenuServices::OwnAudio()) audio->Play_CoinSound();
  // The congratulation borrows the panel and label that Video_Not_Available also uses.
  SetActive(Video_Not_Available_Panel.Get(), true);
  if (Text* t = Video_Tex.Get()) t->SetText(fmt::format("Congratulations! You have achieved {0} coin.", rewValue));
  co_await WaitForSeconds(1.3f);
  SetActive(Video_Not_Available_Panel.Get(), false);
}

// Counts down in steps of one second and writes the label before each wait, so it shows at once.
// From 2.5 it shows "00:00:02", "00:00:01" and "00:00:00", then ends at -0.5. A zero, negative or
// non-finite start skips the loop and frees the spin straight away.
Routine SpinWheelListener::StartCooldown(float remainingTime) {
  if (!std::isfinite(remainingTime)) remainingTime = 0;
  while (remainingTime > 0) {
    if (Text* t = timerText.Get()) t->SetText(CountdownText(remainingTime));
    co_await WaitForSeconds(1.0f);
    remainingTime -= 1.0f;
  }
  SetOverlayAndTimer(false);
  isFreeSpin = true;
}

Routine SpinWheelListener::Video_Not_Available() {
  SetActive(Video_Not_Available_Panel.Get(), true);
  if (Text* t = Video_Tex.Get()) t->SetText("SORRY REWARDED VIDEO IS NOT AVAILABLE. TRY AGAIN LATER");
  co_await WaitForSeconds(1.3f);
  SetActive(Video_Not_Available_Panel.Get(), false);
}

}  // namespace aq
