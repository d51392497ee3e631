#pragma once
// Deterministic replays of headless runs: --record writes a run's seed, start and every
// frame's input (ReplayRecorder); --replay plays the file back and checks the end state.
#include <chrono>
#include <memory>
#include <string>

#include "app/app_options.h"

namespace aq {

class Engine;
class ReplayRecorder;

/// The local clock starts at start and then moves only with the game loop's real time,
/// so a run and its replay read the same dates.
void InstallLoopClock(Engine& engine, std::chrono::system_clock::time_point start);

/// Opens the --record file once the engine holds the run's start; prints the error and
/// returns nullptr when the file cannot be written.
[[nodiscard]] std::unique_ptr<ReplayRecorder> StartRecording(const AppOptions& options,
                                                             std::chrono::system_clock::time_point clockStart);
/// Call before each frame's input of a recorded run: notes the network and clock and
/// routes the input calls that follow into the file, until EndFrameInput.
void BeginRecordedFrame(ReplayRecorder& recorder, long long frame);
void EndRecordedFrameInput();

/// Prints the end state's hash ("apequake: state hash H"); returns it.
std::string PrintStateHash(Engine& engine);

/// --replay FILE: exit 0 when the replay ends in the recorded state, 1 when not, 2 for a
/// file that cannot be read.
int RunReplay(const AppOptions& options);

}  // namespace aq
