/*
 * Records headless runs and plays a recording back to see whether it ends in the same world state.
 * While recording, each frame's input goes between BeginRecordedFrame and EndRecordedFrameInput,
 * which attach the recorder to the input system and detach it. RunReplay reads the tape, rebuilds
 * seed, stored keys and clock before the first scene starts, then feeds each frame's lines in
 * ahead of that frame and compares hashes at the end. Network, clock and store are reached through
 * shared services, so the engine and these settings must be in place before the scene first reads
 * them.
 */
#include "app/replay_runner.h"

#include <iostream>

#include "app/escape_router.h"
#include "app/headless_runner.h"
#include "app/replay_file.h"
#include "app/state_hash.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/services/loop_clock.h"
#include "platform/services/services.h"
#include "platform/store/active_store.h"

namespace aq {

namespace {

// False means the line has an unknown form, an offset that is no number, or an input call that is
// refused or finds no live input system. RunReplay then stops, as the frames that follow would no
// longer match the recording.
bool ApplyTapeLine(const std::string& line) {
  Services& services = Services::Get();
  if (line.rfind("input ", 0) == 0) {
    InputSystem* input = InputSystem::Current();
    return input && input->ApplyRecorded(std::string_view(line).substr(6));
  }
  if (line == "network on" || line == "network off") {
    services.GetNetwork().SetOverride(line == "network on");
    return true;
  }
  if (line.rfind("clock-offset ", 0) == 0) {
    try {
      services.GetClock().SetOffset(std::chrono::seconds(std::stoll(line.substr(13))));
    } catch (const std::exception&) {
      return false;
    }
    return true;
  }
  return false;
}

// Clears the store first, so that keys left from other runs cannot change what the replayed game
// reads.
void RestorePrefs(const std::vector<Store::Entry>& prefs) {
  Store& store = ActiveStore();
  store.DeleteAll();
  for (const Store::Entry& e : prefs) {
    switch (e.kind) {
      case StoreKind::Int: store.SetInt(e.key, e.i); break;
      case StoreKind::Float: store.SetFloat(e.key, e.f); break;
      case StoreKind::Text: store.SetString(e.key, e.s); break;
    }
  }
  store.Commit();
}

}  // namespace

void InstallLoopClock(Engine& engine, std::chrono::system_clock::time_point start) {
  const double atStart = engine.world().time.unscaledTime;
  // Read through the current world, so no reference outlives the engine.
  Services::Get().SetClock(std::make_unique<LoopClock>(start, [atStart] {
    const World* world = World::CurrentOrNull();
    return world ? world->time.unscaledTime - atStart : 0.0;
  }));
}

std::unique_ptr<ReplayRecorder> StartRecording(const AppOptions& options,
                                               std::chrono::system_clock::time_point clockStart) {
  ReplayStart start;
  start.seed = options.seed;
  start.scene = options.scene;
  start.level = options.level;
  start.clockStart = std::chrono::duration_cast<std::chrono::seconds>(clockStart.time_since_epoch()).count();
  start.prefs = ActiveStore().Entries();
  std::string error;
  auto recorder = ReplayRecorder::Open(options.record, start, &error);
  if (!recorder) std::cerr << "apequake: --record " << error << "\n";
  return recorder;
}

// The callback holds the recorder by reference, so EndRecordedFrameInput has to run before the
// recorder is destroyed.
void BeginRecordedFrame(ReplayRecorder& recorder, long long frame) {
  Services& services = Services::Get();
  recorder.BeginFrame(frame, services.GetNetwork().IsReachable(), services.GetClock().Offset().count());
  if (InputSystem* input = InputSystem::Current())
    input->SetRecorder([&recorder](const std::string& line) { recorder.Input(line); });
}

void EndRecordedFrameInput() {
  if (InputSystem* input = InputSystem::Current()) input->SetRecorder({});
}

std::string PrintStateHash(Engine& engine) {
  const std::string hash = StateHashText(engine.world());
  std::cout << "apequake: state hash " << hash << "\n";
  return hash;
}

int RunReplay(const AppOptions& given) {
  ReplayTape tape;
  std::string error;
  if (!ReadReplay(given.replay, tape, &error)) {
    std::cerr << "apequake: --replay " << error << "\n";
    return ExitCode::kUsage;
  }
  // Seed and scene come from the tape and override the command line. Autoplay is off so that the
  // tape's lines are the only input the replay feeds in.
  AppOptions options = given;
  options.seed = tape.start.seed;
  options.scene = tape.start.scene;
  options.autoplay = false;
  options.level = 0;
  Engine engine(ToEngineOptions(options, /*headless=*/true));
  EscapeRouter::AddTo(engine);
  RestorePrefs(tape.start.prefs);
  InstallLoopClock(engine, std::chrono::system_clock::time_point(std::chrono::seconds(tape.start.clockStart)));
  // The first frame's network answer held from the start of the recorded run (--offline
  // sets it before the first scene wakes); the same lines are applied again at frame 0.
  if (auto first = tape.frames.find(0); first != tape.frames.end())
    for (const std::string& line : first->second)
      if (line.rfind("input ", 0) != 0) (void)ApplyTapeLine(line);
  if (!engine.Start(options.scene)) {
    std::cerr << "apequake: the scene '" << options.scene << "' cannot be started\n";
    return ExitCode::kUsage;
  }
  // A frame's lines go in before its step, the order in which BeginRecordedFrame and the input
  // calls noted them. Frames without lines still run, because the end state depends on the full
  // frame count.
  for (long long frame = 0; frame < tape.frameCount; ++frame) {
    if (auto it = tape.frames.find(frame); it != tape.frames.end()) {
      for (const std::string& line : it->second) {
        if (!ApplyTapeLine(line)) {
          std::cerr << "apequake: --replay " << given.replay << ": frame " << frame << ": cannot replay '" << line
                    << "'\n";
          return ExitCode::kUsage;
        }
      }
    }
    engine.Frame(kHeadlessStep);
  }
  std::cout << "apequake: replayed " << tape.frameCount << " frames, scene " << engine.world().activeSceneName << "\n";
  const std::string hash = PrintStateHash(engine);
  if (hash == tape.hash) {
    std::cout << "apequake: the replay ends in the recorded state\n";
    return ExitCode::kOk;
  }
  std::cout << "apequake: the replay ends in another state: recorded " << tape.hash << ", replayed " << hash << "\n";
  return ExitCode::kFailed;
}

}  // namespace aq
