#pragma once
// Replay files: what a headless run needs to be played again exactly. The header holds
// the seed, the start (scene, chosen level), the local clock's start and the stored
// progress at the start; then, frame by frame, every input call, network answer and
// clock move; the last line holds the frame count and the state hash at the end.
//
//   apequake-replay 1
//   seed 1
//   scene IntroVideo
//   level 0
//   clock 1766500000
//   pref ["TotalCoins","int",1000]
//   f 0 network on
//   f 42 input event 0 0 640 360 0 0
//   end 600 hash 0123456789abcdef
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/store.h"

namespace aq {

struct ReplayStart {
  std::uint32_t seed = 1;
  std::string scene;  // empty: the configured first scene
  int level = 0;
  long long clockStart = 0;  // local clock at the start, seconds since the epoch
  std::vector<Store::Entry> prefs;
};

/// Writes a replay file while a run goes on.
class ReplayRecorder {
 public:
  /// Opens the file and writes the header; nullptr (and error) when it cannot be written.
  [[nodiscard]] static std::unique_ptr<ReplayRecorder> Open(const std::string& path, const ReplayStart& start,
                                                            std::string* error);
  /// Notes the network answer and the clock offset when they differ from the last frame's.
  void BeginFrame(long long frame, bool networkReachable, long long clockOffsetSeconds);
  /// One input call of the current frame (InputSystem's recorded form).
  void Input(const std::string& line);
  /// Writes the end line; false when the file could not be written in full.
  bool Finish(long long frames, const std::string& hash);

 private:
  explicit ReplayRecorder(std::ofstream out) : out_(std::move(out)) {}
  std::ofstream out_;
  long long frame_ = 0;
  int network_ = -1;  // -1: none noted yet
  long long clockOffset_ = 0;
};

/// A replay file read back.
struct ReplayTape {
  ReplayStart start;
  /// Per frame, in order: "input ...", "network on|off", "clock-offset S".
  std::map<long long, std::vector<std::string>> frames;
  long long frameCount = 0;
  std::string hash;
};

/// Reads a replay file; false with an error naming the file and the line otherwise.
[[nodiscard]] bool ReadReplay(const std::string& path, ReplayTape& tape, std::string* error);

}  // namespace aq
