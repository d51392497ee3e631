#include "app/headless_runner.h"

#include <iostream>

#include "app/scenario_script.h"
#include "platform/core/log.h"
#include "platform/engine.h"

namespace aq {

namespace {
constexpr float kStep = 1.0f / 60.0f;

EngineOptions ToEngineOptions(const AppOptions& o) {
  EngineOptions e;
  e.dataDir = o.dataDir;
  e.freshData = o.freshData;
  e.seed = o.seed;
  e.offline = o.offline;
  e.headless = true;
  e.persistentTemplates = o.persistentTemplates;
  return e;
}
}  // namespace

int RunHeadless(const AppOptions& options) {
  std::vector<ScriptLine> script;
  if (!options.script.empty() && !LoadScenarioScript(options.script, script, std::cout)) return 2;

  Engine engine(ToEngineOptions(options));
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
