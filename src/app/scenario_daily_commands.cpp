// Scenario commands of the wheel-of-fortune and daily-rewards packages:
//   wheel next N                      the next spin of the live wheel lands on piece N (from 0)
//   wheel finish                      the running spin ends now, on its piece
//   expect wheel spinning|stopped     whether the live wheel is turning
//   expect wheel piece N              the piece of the last spin
//   daily reset                       the live calendar forgets every claim (its stored keys too)
//   expect daily available N          the day claimable now (0: none)
//   expect daily claimed N            the last claimed day of the running streak
// The live wheel is the first active WheelOfFortune; the calendar the first DailyRewards.
#include "app/scenario_script.h"
#include "platform/core/world.h"
#include "platform/engine.h"
#include "platform/packages/daily_rewards/daily_rewards.h"
#include "platform/packages/wheel/wheel_of_fortune.h"

namespace aq {

namespace {

using Args = std::vector<ScriptToken>;
using C = ScenarioContext;

bool IntArg(const ScriptToken& t, int& out, std::string* error) {
  const Value v = ParseScriptValue(t);
  if (!v.IsInt()) {
    *error = "'" + t.text + "' is not an integer";
    return false;
  }
  out = static_cast<int>(v.AsInt());
  return true;
}

template <class T>
T* Live(C& c, const char* what, std::string* error) {
  T* found = c.engine.world().template FindObjectOfType<T>();
  if (!found) *error = std::string("no active ") + what + " in the scene";
  return found;
}

bool WheelCommand(C& c, const Args& a, std::string* e) {
  const char* usage = "wheel next N | wheel finish";
  if (a.empty()) return UsageError(e, usage);
  auto* wheel = Live<WheelOfFortune>(c, "WheelOfFortune", e);
  if (!wheel) return false;
  if (a[0].text == "finish" && a.size() == 1) {
    if (!wheel->IsSpinning()) {
      c.Fail("a spinning wheel to finish", "the wheel stands still");
      return true;
    }
    wheel->FinishSpin();
    c.Pass();
    return true;
  }
  if (a[0].text == "next" && a.size() == 2) {
    int index = 0;
    if (!IntArg(a[1], index, e)) return false;
    if (index < 0 || index >= static_cast<int>(wheel->pieces.size())) {
      *e = "the wheel has pieces 0 to " + std::to_string(static_cast<int>(wheel->pieces.size()) - 1);
      return false;
    }
    wheel->SetNextPiece(index);
    return true;
  }
  return UsageError(e, usage);
}

bool ExpectWheel(C& c, const Args& a, std::string* e) {
  const char* usage = "expect wheel spinning|stopped, or expect wheel piece N";
  if (a.empty()) return UsageError(e, usage);
  auto* wheel = Live<WheelOfFortune>(c, "WheelOfFortune", e);
  if (!wheel) return false;
  const std::string found = wheel->IsSpinning() ? "spinning" : "stopped";
  if ((a[0].text == "spinning" || a[0].text == "stopped") && a.size() == 1) {
    if (found == a[0].text) c.Pass();
    else c.Fail("wheel " + a[0].text, found);
    return true;
  }
  if (a[0].text == "piece" && a.size() == 2) {
    int want = 0;
    if (!IntArg(a[1], want, e)) return false;
    if (wheel->ChosenIndex() == want) c.Pass();
    else c.Fail("wheel piece " + std::to_string(want), "piece " + std::to_string(wheel->ChosenIndex()));
    return true;
  }
  return UsageError(e, usage);
}

bool DailyCommand(C& c, const Args& a, std::string* e) {
  if (a.size() != 1 || a[0].text != "reset") return UsageError(e, "daily reset");
  auto* calendar = Live<DailyRewards>(c, "DailyRewards calendar", e);
  if (!calendar) return false;
  calendar->Reset();
  return true;
}

bool ExpectDaily(C& c, const Args& a, std::string* e) {
  const char* usage = "expect daily available N | expect daily claimed N";
  int want = 0;
  if (a.size() != 2 || (a[0].text != "available" && a[0].text != "claimed") || !IntArg(a[1], want, e))
    return e->empty() ? UsageError(e, usage) : false;
  auto* calendar = Live<DailyRewards>(c, "DailyRewards calendar", e);
  if (!calendar) return false;
  calendar->TickTime();
  calendar->CheckRewards();
  const int have = a[0].text == "available" ? calendar->availableReward : calendar->lastReward;
  if (have == want) c.Pass();
  else c.Fail("daily " + a[0].text + " " + std::to_string(want), std::to_string(have));
  return true;
}

}  // namespace

void RegisterDailyScenarioCommands() {
  ScenarioCommands::Register("wheel", WheelCommand);
  ScenarioCommands::Register("expect wheel", ExpectWheel);
  ScenarioCommands::Register("daily", DailyCommand);
  ScenarioCommands::Register("expect daily", ExpectDaily);
}

}  // namespace aq
