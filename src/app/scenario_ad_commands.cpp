// Scenario commands of the ad controller and the remote configuration:
//   ad close | ad finish                  leave the shown full-screen ad early / watch it to the end
//   ad test-scene                         open the ad test scene
//   ad load-fail-rate R | ad show-fail-rate R | ad load-seconds S   tune the simulated network
//   expect ad FORMAT shown|hidden|ready|not-ready|loading
//   expect ad FORMAT count N | rewards N  times shown / rewards paid since the controller started
//   remote serve TEXT                     the remote configuration now serves TEXT (a JSON object)
//   remote fetch                          fetch the remote configuration now
// FORMAT: interstitial, rewarded, rewarded-interstitial, app-open, banner, mrec.
#include <fstream>
#include <unistd.h>

#include "app/scenario_script.h"
#include "platform/engine.h"
#include "platform/packages/ads/ad_controller.h"
#include "platform/packages/remote_config/remote_config_client.h"
#include "platform/scene/scene_system.h"

namespace aq {

namespace {

using Args = std::vector<ScriptToken>;
using C = ScenarioContext;

// Passes the bounds on to ScriptNumber in the order this file's callers use, and writes straight
// into the setting given as out.
bool Rate(const ScriptToken& t, double lo, double hi, float& out, std::string* error) {
  return ScriptNumber(t, out, error, lo, hi);
}

// Returns false with *e set when the command cannot be carried out as written, and true once it
// has run, even if its check failed through c.Fail. The test-scene branch comes before the
// controller lookup, so that scene can be opened while no controller is live.
bool AdCommand(C& c, const Args& a, std::string* e) {
  const char* usage = "ad close|finish|test-scene|load-fail-rate R|show-fail-rate R|load-seconds S";
  if (a.empty()) return UsageError(e, usage);
  const std::string& sub = a[0].text;
  if (sub == "test-scene") {
    if (a.size() != 1) return UsageError(e, "ad test-scene");
    SceneManager::LoadScene("AdTest");
    // Runs the game for up to 5 seconds until the scene is active, so the script's next line
    // already finds AdTest open.
    if (!c.RunUntil([&] { return c.engine.world().activeSceneName == "AdTest"; }, 5)) {
      *e = "the scene AdTest did not open";
      return false;
    }
    return true;
  }
  AdController* controller = AdController::Instance();
  if (!controller || !controller->Network()) {
    *e = "no ad controller is live";
    return false;
  }
  if (sub == "close" || sub == "finish") {
    if (a.size() != 1) return UsageError(e, usage);
    // Having no ad on screen is a failed check and not a bad line: the command was well formed,
    // but the game was not in the state it needs.
    if (!controller->Network()->FullScreenShowing()) {
      c.Fail("a full-screen ad on screen to " + sub, "none");
      return true;
    }
    if (sub == "close") controller->CloseAd();
    else controller->FinishAd();
    c.Pass();
    return true;
  }
  if (a.size() != 2) return UsageError(e, usage);
  // A reference into the live network's settings, so the new number applies to the simulated
  // network directly, with no separate step to store it.
  AdNetworkSettings& s = controller->Network()->Settings();
  if (sub == "load-fail-rate") return Rate(a[1], 0, 1, s.loadFailRate, e);
  if (sub == "show-fail-rate") return Rate(a[1], 0, 1, s.showFailRate, e);
  if (sub == "load-seconds") return Rate(a[1], 0, 3600, s.loadSeconds, e);
  return UsageError(e, usage);
}

// A missing controller is an ordinary state here and no error: counts read as 0, "hidden" and
// "not-ready" hold, and "shown", "ready" and "loading" fail. Only an unknown format or a malformed
// line returns false.
bool ExpectAd(C& c, const Args& a, std::string* e) {
  const char* usage = "expect ad FORMAT shown|hidden|ready|not-ready|loading, or expect ad FORMAT count|rewards N";
  if (a.size() < 2 || a.size() > 3) return UsageError(e, usage);
  auto format = ParseAdFormat(a[0].text);
  if (!format) {
    *e = "unknown ad format '" + a[0].text + "' (interstitial, rewarded, rewarded-interstitial, app-open, banner, mrec)";
    return false;
  }
  AdController* controller = AdController::Instance();
  const std::string& state = a[1].text;
  const std::string what = "ad " + a[0].text + " ";
  if (a.size() == 3) {
    // Three arguments mean a counter and a whole number. With "rewarded count 2" and one ad shown
    // so far, the check fails as "ad rewarded count 2" against "1".
    Value want = ParseScriptValue(a[2]);
    if ((state != "count" && state != "rewards") || !want.IsInt()) return UsageError(e, usage);
    const int have = !controller                  ? 0
                     : state == "count"           ? controller->ShownCount(*format)
                                                  : controller->RewardCount(*format);
    if (have == want.AsInt()) c.Pass();
    else c.Fail(what + state + " " + std::to_string(want.AsInt()), std::to_string(have));
    return true;
  }
  const bool shown = controller && controller->IsShowing(*format);
  const bool ready = controller && controller->IsReady(*format);
  const bool loading = controller && controller->Network() &&
                       controller->Network()->State(*format) == SimulatedAdNetwork::SlotState::Loading;
  bool ok;
  // The two counter words also end in the usage error here, as they need a number after them.
  if (state == "shown") ok = shown;
  else if (state == "hidden") ok = !shown;
  else if (state == "ready") ok = ready;
  else if (state == "not-ready") ok = !ready;
  else if (state == "loading") ok = loading;
  else return UsageError(e, usage);
  if (ok) {
    c.Pass();
  } else {
    // Names the first state that applies, in the order shown, ready, loading, so an ad that is
    // both shown and ready is reported as shown.
    std::string found = !controller ? "no ad controller" : shown ? "shown" : ready ? "ready" : loading ? "loading" : "none";
    c.Fail(what + state, found);
  }
  return true;
}

// "serve" writes the text to a file and makes that file the client's source. Asking for the
// configuration is a separate step, which "fetch" makes.
bool RemoteCommand(C& c, const Args& a, std::string* e) {
  const char* usage = "remote serve TEXT | remote fetch";
  RemoteConfigClient* client = RemoteConfigClient::Current();
  if (!client) {
    *e = "no remote configuration client";
    return false;
  }
  if (a.size() == 1 && a[0].text == "fetch") {
    client->FetchConfigs(UserAttributes{}, AppAttributes{});
    return true;
  }
  if (a.size() != 2 || a[0].text != "serve") return UsageError(e, usage);
  const std::filesystem::path dir = c.engine.options().dataDir.empty() ? std::filesystem::temp_directory_path()
                                                                       : c.engine.options().dataDir;
  // The process id keeps runs that share a directory from overwriting each other's file. Within
  // one run a second serve reuses the name and replaces the earlier text.
  const std::filesystem::path file = dir / ("scenario-remote-config-" + std::to_string(::getpid()) + ".json");
  std::error_code ec;
  // A failure here is not reported on its own: the file in a missing directory then cannot be
  // opened, and the test after close catches that.
  std::filesystem::create_directories(dir, ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << a[1].text;
  // Closed before the test, so that errors from the last buffered write count, and before the
  // client is pointed at the file, so that it finds the complete text.
  out.close();
  if (!out) {
    *e = file.string() + " cannot be written";
    return false;
  }
  client->SetSource(RemoteConfigSource::File(file));
  return true;
}

}  // namespace

void RegisterAdScenarioCommands() {
  ScenarioCommands::Register("ad", AdCommand);
  ScenarioCommands::Register("expect ad", ExpectAd);
  ScenarioCommands::Register("remote", RemoteCommand);
}

}  // namespace aq
