#include "app/headless_runner.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <iostream>
#include <sstream>

#include "app/escape_router.h"
#include "app/autoplay_level.h"
#include "app/autoplay_pilot.h"
#include "app/scenario_script.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/services/date_text.h"
#include "platform/services/loop_clock.h"
#include "platform/services/services.h"

namespace aq {

namespace {
constexpr float kStep = 1.0f / 60.0f;

// A script may set its own start with lines "#! scene NAME", "#! offline", "#! seed N" and
// "#! clock YYYY-MM-DDTHH:MM:SS" (the local clock starts there and then moves only with
// game-loop time and clock commands).
bool ApplyScriptDirectives(const std::string& path, AppOptions& o,
                           std::optional<std::chrono::system_clock::time_point>& clockStart) {
  std::ifstream in(path);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind("#!", 0) != 0) continue;
    std::istringstream words(line.substr(2));
    std::string key, value;
    words >> key >> value;
    std::uint32_t seed = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
    const bool seedOk = !value.empty() && ec == std::errc() && end == value.data() + value.size();
    if (key == "scene" && !value.empty()) o.scene = value;
    else if (key == "offline") o.offline = true;
    else if (key == "seed" && seedOk) o.seed = seed;
    else if (key == "clock" && ParseLocalIso(value)) clockStart = ParseLocalIso(value);
    else {
      std::cout << path << ":" << number
                << ": unknown directive (use scene NAME, offline, seed N (0 to 4294967295) or clock "
                   "YYYY-MM-DDTHH:MM:SS)\n";
      return false;
    }
  }
  return true;
}

}  // namespace

int RunHeadless(const AppOptions& given) {
  AppOptions options = given;
  std::vector<ScriptLine> script;
  std::optional<std::chrono::system_clock::time_point> clockStart;
  if (!options.script.empty() &&
      (!ApplyScriptDirectives(options.script, options, clockStart) ||
       !LoadScenarioScript(options.script, script, std::cout)))
    return 2;

  PrepareAutoplayStart(options);
  Engine engine(ToEngineOptions(options, /*headless=*/true));
  EscapeRouter::AddTo(engine);
  StoreAutoplayLevel(options);
  if (clockStart) {
    const double atStart = engine.world().time.unscaledTime;
    // Read through the current world, so no reference outlives the engine.
    Services::Get().SetClock(std::make_unique<LoopClock>(*clockStart, [atStart] {
      const World* world = World::CurrentOrNull();
      return world ? world->time.unscaledTime - atStart : 0.0;
    }));
  }
  if (!engine.Start(options.scene)) {
    std::cerr << "apequake: the scene '" << options.scene << "' cannot be started\n";
    return 2;
  }
  if (!options.script.empty()) return RunScenarioScript(engine, script, std::cout, kStep);

  // A chosen level gets the countdown and its bonuses with room to spare.
  const float defaultSeconds = options.autoplay && options.level > 0 ? 300.0f : 10.0f;
  long long frames = options.frames ? *options.frames
                                    : static_cast<long long>((options.seconds ? *options.seconds : defaultSeconds) / kStep + 0.5f);
  AutoplayPilot pilot(engine);
  long long ran = 0;
  for (; ran < frames; ++ran) {
    if (options.autoplay) {
      if (AutoplayLevelDone(options, pilot)) break;
      pilot.BeforeFrame(kStep);
    }
    engine.Frame(kStep);
  }
  std::cout << "apequake: ran " << ran << " frames (" << static_cast<double>(ran) * kStep
            << " s), scene " << engine.world().activeSceneName << ", " << engine.world().ObjectCount() << " objects\n";
  if (!options.autoplay) return 0;
  std::cout << "apequake: autoplay " << pilot.SummaryLine() << "\n";
  return AutoplayExitCode(options, pilot);
}

}  // namespace aq
