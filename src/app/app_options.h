#pragma once
// Command line of the apequake binary.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace aq {

/// Exit codes of the binary, named in --help.
namespace ExitCode {
constexpr int kOk = 0;
/// A scenario expectation failed.
constexpr int kFailed = 1;
/// Bad command line, unreadable script, missing asset folder or scene.
constexpr int kUsage = 2;
}  // namespace ExitCode
/// The longest run --seconds (and --screenshot-every) may ask for, about 116 days, and
/// the frames it takes at the fixed step: the frame counter holds them with room to spare.
inline constexpr double kMaxRunSeconds = 10'000'000;
inline constexpr double kMaxRunFrames = kMaxRunSeconds * 60;
/// The range of --render-scale: below a quarter the scene is a blur of blocks.
inline constexpr float kMinRenderScale = 0.25f;
inline constexpr float kMaxRenderScale = 1.0f;

struct AppOptions {
  bool headless = false;
  bool offscreen = false;
  std::string scene;  // empty: the configured first scene
  std::optional<float> seconds;
  std::optional<long long> frames;
  std::uint32_t seed = 1;
  std::string dataDir;
  bool freshData = false;
  /// --cache-dir; empty: the user's cache folder in a window, no cache headless.
  std::string cacheDir;
  /// --no-cache: every sound and texture is made afresh and nothing is stored.
  bool noCache = false;
  bool offline = false;
  std::string script;
  int windowWidth = 1280;
  int windowHeight = 720;
  /// --window was given: it wins over the remembered window size.
  bool windowSizeGiven = false;
  bool fullscreen = false;
  bool mute = false;
  /// Developer controls (unlock-all buttons) are shown.
  bool developer = false;
  std::string screenshotDir;
  float screenshotEvery = 0;
  std::string remoteConfig;
  /// --asset-dir; empty: APEQUAKE_ASSETS, then the folders beside the binary.
  std::string assetDirFlag;
  /// The asset folder found at start-up (see FindAssetDir).
  std::filesystem::path assetDir;
  /// Frames per second the window keeps to when vsync does not (0: no limit); unset: the
  /// display's refresh rate, or 60.
  std::optional<int> fps;
  /// --bench-frames N: play N frames as fast as they draw, then print the frame-time
  /// median and 99th percentile and exit (0: off).
  long long benchFrames = 0;
  /// --render-scale F (0.25..1): the 3D scene is drawn at this fraction of the window's
  /// size and scaled up to it; the UI stays at full size. Unset: the remembered setting, or 1.
  std::optional<float> renderScale;
  /// The autoplay pilot plays (always in the offscreen demo).
  bool autoplay = false;
  /// With the pilot: play this level (1..15) from the level scene and stop at its result.
  int level = 0;
  /// With the pilot: play the whole game until this level (1..15) is won; fail otherwise.
  int untilWon = 0;
  /// --record FILE: a headless run that writes its seed and every frame's input there.
  std::string record;
  /// --replay FILE: plays a recorded run back headless and checks that it ends the same.
  std::string replay;
  /// From config/game.json: templates spawned into the keep-alive scene at start.
  std::vector<std::string> persistentTemplates;
};

struct EngineOptions;
/// The engine settings a command line asks for; headless picks the recording sound backend
/// and logged links.
EngineOptions ToEngineOptions(const AppOptions& options, bool headless);

/// Parses argv; on --help, --version or a bad flag prints to stdout/stderr and returns the
/// exit code to stop with (0 for --help and --version, 2 for bad flags); nullopt means run.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out);

/// The version the binary reports ("apequake 0.1.0").
[[nodiscard]] std::string VersionText();

}  // namespace aq
