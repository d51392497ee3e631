#include "app/headless_runner.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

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
    else if (key == "seed") {
      // Digits only, and no more than a 32-bit seed holds.
      std::uint32_t seed = 0;
      const char* end = value.data() + value.size();
      const auto [ptr, ec] = std::from_chars(value.data(), end, seed);
      if (value.empty() || ec != std::errc() || ptr != end) {
        std::cout << path << ":" << number << ": the seed must be a whole number from 0 to 4294967295\n";
        return false;
      }
      o.seed = seed;
    } else {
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

  Engine engine(ToEngineOptions(options, /*headless=*/true));
  if (!engine.Start(options.scene)) {
    std::cerr << "apequake: the scene '" << options.scene << "' cannot be started\n";
    return 2;
  }
  if (!options.script.empty()) return RunScenarioScript(engine, script, std::cout, kStep);

  long long frames = options.frames ? *options.frames
                                    : static_cast<long long>((options.seconds ? *options.seconds : 10.0f) / kStep + 0.5f);
  for (long long i = 0; i < frames; ++i) engine.Frame(kStep);
  std::cout << "apequake: ran " << frames << " frames (" << static_cast<double>(frames) * kStep
            << " s), scene " << engine.world().activeSceneName << ", " << engine.world().ObjectCount() << " objects\n";
  return 0;
}

}  // namespace aq
