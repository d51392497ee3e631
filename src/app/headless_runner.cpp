#include "app/headless_runner.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/autoplay_level.h"
#include "app/autoplay_pilot.h"
#include "app/scenario_script.h"
#include "platform/core/log.h"
#include "platform/engine.h"

namespace aq {

namespace {
constexpr float kStep = 1.0f / 60.0f;

// A script may set its own start with lines "#! scene NAME", "#! offline", "#! seed N".
bool ApplyScriptDirectives(const std::string& path, AppOptions& o) {
  std::ifstream in(path);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind("#!", 0) != 0) continue;
    std::istringstream words(line.substr(2));
    std::string key, value;
    words >> key >> value;
    if (key == "scene" && !value.empty()) o.scene = value;
    else if (key == "offline") o.offline = true;
    else if (key == "seed" && !value.empty() && value.find_first_not_of("0123456789") == std::string::npos)
      o.seed = static_cast<std::uint32_t>(std::stoul(value));
    else {
      std::cout << path << ":" << number << ": unknown directive (use scene NAME, offline or seed N)\n";
      return false;
    }
  }
  return true;
}

}  // namespace

int RunHeadless(const AppOptions& given) {
  AppOptions options = given;
  std::vector<ScriptLine> script;
  if (!options.script.empty() &&
      (!ApplyScriptDirectives(options.script, options) || !LoadScenarioScript(options.script, script, std::cout)))
    return 2;

  PrepareAutoplayStart(options);
  Engine engine(ToEngineOptions(options, /*headless=*/true));
  StoreAutoplayLevel(options);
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
