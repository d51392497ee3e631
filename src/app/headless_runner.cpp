/*
 * Plays the game without a window at a fixed step and turns the outcome into an exit code. A
 * replay takes over at once. Otherwise the options are copied, adjusted by any script directives
 * and used to build the engine; the loop clock and the recorder are set up before the scene
 * starts. Control then passes either to the scenario script or to a frame loop that autoplay and
 * recording can join.
 */
#include "app/headless_runner.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <iostream>
#include <sstream>
#include <system_error>

#include "app/escape_router.h"
#include "app/launch_clock.h"
#include "app/autoplay_level.h"
#include "app/autoplay_pilot.h"
#include "app/cache_folder.h"
#include "app/replay_file.h"
#include "app/replay_runner.h"
#include "app/scenario_script.h"
#include "platform/core/log.h"
#include "platform/engine.h"
#include "platform/services/date_text.h"
#include "platform/services/services.h"

namespace aq {

namespace {
constexpr float kStep = kHeadlessStep;

// A script may set its own start with lines "#! scene NAME", "#! offline", "#! seed N" and
// "#! clock YYYY-MM-DDTHH:MM:SS" (the local clock starts there and then moves only with
// game-loop time and clock commands).
bool ApplyScriptDirectives(const std::string& path, AppOptions& o,
                           std::optional<std::chrono::system_clock::time_point>& clockStart) {
  // A file that cannot be opened yields no lines and so counts as success here.
  std::ifstream in(path);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind("#!", 0) != 0) continue;
    std::istringstream words(line.substr(2));
    std::string key, value;
    // Only two words are read, so anything after the value is ignored; a missing value stays
    // empty.
    words >> key >> value;
    std::uint32_t seed = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
    // The whole word must be digits: "12x" stops before its end, "-1" does not parse as unsigned,
    // and 4294967296 is out of range.
    const bool seedOk = !value.empty() && ec == std::errc() && end == value.data() + value.size();
    // A scene without a name falls through to the error branch below, as does a clock whose time
    // does not parse.
    if (key == "scene" && !value.empty()) o.scene = value;
    else if (key == "offline") o.offline = true;
    else if (key == "seed") {
      if (!seedOk) {
        std::cout << path << ":" << number << ": the seed must be a whole number from 0 to 4294967295\n";
        return false;
      }
      // Directives write over options that are already filled in, and a later line wins over an
      // earlier one.
      o.seed = seed;
    }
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
  if (!given.replay.empty()) return RunReplay(given);
  AppOptions options = given;
  std::vector<ScriptLine> script;
  std::optional<std::chrono::system_clock::time_point> clockStart;
  // Directives are applied before the script is loaded, and a failure in either ends the run
  // before an engine exists.
  if (!options.script.empty() &&
      (!ApplyScriptDirectives(options.script, options, clockStart) ||
       !LoadScenarioScript(options.script, script, std::cout)))
    return 2;

  PrepareAutoplayStart(options);
  Engine engine(ToEngineOptions(options, /*headless=*/true));
  EscapeRouter::AddTo(engine);
  (void)UseAssetCache(options);
  StoreAutoplayLevel(options);
  // A recorded run reads a clock that only the game loop moves, from a whole second.
  if (!options.record.empty() && !clockStart)
    clockStart = std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
  if (clockStart) InstallLoopClock(engine, *clockStart);
  std::unique_ptr<ReplayRecorder> recorder;
  // Reading clockStart is valid because a recorded run has just been given one if the script set
  // none.
  if (!options.record.empty() && !(recorder = StartRecording(options, *clockStart))) return ExitCode::kUsage;
  if (!engine.Start(options.scene)) {
    std::cerr << "apequake: the scene '" << options.scene << "' cannot be started\n";
    return 2;
  }
  LaunchClock::LogFirstFrame("First scene started");
  // A script sets its own length, so the frame count, seconds and autoplay handling below do not
  // apply to it.
  if (!options.script.empty()) return RunScenarioScript(engine, script, std::cout, kStep);

  // A chosen level gets the countdown and its bonuses with room to spare.
  const float defaultSeconds = options.autoplay && options.untilWon > 0 ? 120.0f * static_cast<float>(options.untilWon)
                               : options.autoplay && options.level > 0 ? 300.0f
                                                                       : 10.0f;
  // An explicit frame count wins over seconds. Adding 0.5 rounds to the nearest frame: 10 s gives
  // 600, and autoplay until two wins gives 240 s, or 14400 frames.
  long long frames = options.frames ? *options.frames
                                    : static_cast<long long>((options.seconds ? *options.seconds : defaultSeconds) / kStep + 0.5f);
  AutoplayPilot pilot(engine);
  long long ran = 0;
  for (; ran < frames; ++ran) {
    // Tested before the frame, so ran counts only frames that were really played.
    if (options.autoplay && AutoplayLevelDone(options, pilot)) break;
    // The pilot acts between the begin and end calls, so its input belongs to the frame that
    // follows.
    if (recorder) BeginRecordedFrame(*recorder, ran);
    if (options.autoplay) pilot.BeforeFrame(kStep);
    if (recorder) EndRecordedFrameInput();
    engine.Frame(kStep);
  }
  std::cout << "apequake: ran " << ran << " frames (" << static_cast<double>(ran) * kStep
            << " s), scene " << engine.world().activeSceneName << ", " << engine.world().ObjectCount() << " objects\n";
  // Taken after the last frame, so the recording closes with the final state and the number of
  // frames that led to it.
  const std::string hash = PrintStateHash(engine);
  if (recorder && !recorder->Finish(ran, hash)) {
    std::cerr << "apequake: --record " << options.record << ": the file could not be written in full\n";
    return ExitCode::kUsage;
  }
  if (!options.autoplay) return 0;
  std::cout << "apequake: autoplay " << pilot.SummaryLine() << "\n";
  return AutoplayExitCode(options, pilot);
}

}  // namespace aq
