#pragma once
// Command line of the apequake binary.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace aq {

/// The longest run --seconds (and --screenshot-every) may ask for, about 116 days, and
/// the frames it takes at the fixed step: the frame counter holds them with room to spare.
inline constexpr double kMaxRunSeconds = 10'000'000;
inline constexpr double kMaxRunFrames = kMaxRunSeconds * 60;

struct AppOptions {
  bool headless = false;
  bool offscreen = false;
  std::string scene;  // empty: the configured first scene
  std::optional<float> seconds;
  std::optional<long long> frames;
  std::uint32_t seed = 1;
  std::string dataDir;
  bool freshData = false;
  bool offline = false;
  std::string script;
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  bool mute = false;
  std::string screenshotDir;
  float screenshotEvery = 0;
  std::string remoteConfig;
  /// From config/game.json: templates spawned into the keep-alive scene at start.
  std::vector<std::string> persistentTemplates;
};

struct EngineOptions;
/// The engine settings a command line asks for; headless picks the recording sound backend
/// and logged links.
EngineOptions ToEngineOptions(const AppOptions& options, bool headless);

/// Parses argv; on --help or a bad flag prints to stdout/stderr and returns the exit code
/// to stop with (0 for --help, 2 for bad flags); nullopt means run.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out);

}  // namespace aq
