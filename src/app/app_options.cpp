/*
 * Turns the command line into an AppOptions and that into the engine's settings. ParseAppOptions
 * registers the options, each bound straight to a field of the caller's struct, lets CLI11 parse
 * and check them one by one, and then applies the rules that span several options. Because parsing
 * writes directly into the struct, it may be partly filled when an exit code comes back.
 * ToEngineOptions is a plain mapping that relies on those rules having been applied.
 */
#include "app/app_options.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <system_error>

#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "platform/engine.h"

namespace aq {
namespace {

// A number from lo to hi; NaN, infinities and text that is not wholly a number are refused
// (the stock checks let NaN and infinities through, and huge values overflow later).
CLI::Validator NumberWithin(double lo, double hi, bool whole = false) {
  // CLI11 takes an empty string as acceptance and any other text as the error to show. The last
  // argument is the range description that appears in the help.
  return CLI::Validator(
      [lo, hi, whole](std::string& text) -> std::string {
        double v = 0;
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, v);
        // from_chars must consume the whole text: "12s" stops at the "s" and is refused. "1e999"
        // is refused too, since it does not fit a double and sets ec.
        if (ec != std::errc() || ptr != end || !std::isfinite(v)) return "'" + text + "' is not a number";
        if (v < lo || v > hi) return fmt::format("{} is outside {} to {}", text, lo, hi);
        // With whole set, 2.5 truncates to 2, differs from itself and is refused, while 2.0
        // passes.
        if (whole && std::trunc(v) != v) return "'" + text + "' is not a whole number";
        return {};
      },
      fmt::format("{} in [{} - {}]", whole ? "INT" : "NUMBER", lo, hi));
}

}  // namespace

namespace {

// Printed as written after the option list, line breaks included. Nothing derives these defaults
// and exit codes from the code, so a change to ExitCode or to a default has to be repeated here.
constexpr const char* kHelpFooter = R"(Defaults:
  --headless runs 10 s of game-loop time; offscreen play (--offscreen, or no display)
  runs 30 s and writes a frame every 5 s to ./apequake-frames, at a player's pace. A
  window runs until quit, keeps to the display's rate (60 if unknown) when vsync does not,
  and writes screenshots to $XDG_PICTURES_DIR/apequake (~/Pictures/apequake).
  Data folder: $XDG_DATA_HOME/apequake (~/.local/share/apequake), or --data-dir: the
  progress store (progress.db), window settings (settings.json) and the last run's log
  (apequake.log).
  Cache folder: $XDG_CACHE_HOME/apequake (~/.cache/apequake), or --cache-dir: the sounds
  and textures made at the first start, read back at later ones; headless runs use it only
  with --cache-dir. Removing it is always safe.
  Assets: --asset-dir, else $APEQUAKE_ASSETS, else share/apequake/assets beside the
  binary's folder, else the source tree the binary was built from.

Exit codes:
  0  the run ended normally (every scenario expectation met)
  1  a scenario expectation failed
  2  bad command line, unreadable script, missing asset folder or scene

Window keys:
  Escape  pause / resume in a level; quit confirmation in the menus
  Q       quit            F1   developer overlay
  F11     fullscreen      F12  screenshot
  W A S D / arrows move, J K attack, L or Space special attack (a gamepad works too)
)";

}  // namespace

std::string VersionText() { return std::string("apequake ") + AQ_VERSION; }

// Works in three steps: register, parse, then check combinations. The later checks depend on their
// order, because --script, --record and --replay switch headless on before the --bench-frames
// check reads it.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& o) {
  CLI::App app{"apequake: a giant gorilla smashes a city against the clock."};
  app.footer(kHelpFooter);
  app.set_version_flag("--version", VersionText(), "Print the version and exit");
  app.add_flag("--headless", o.headless, "Run the game loop at a fixed step without a window");
  app.add_flag("--offscreen", o.offscreen, "Render without a display and write frames as PNG");
  app.add_option("--scene", o.scene, "Start in this scene instead of the first one")->type_name("NAME");
  // The returned option is kept so that --frames can exclude it: a run is limited by time or by
  // frame count, not both.
  auto* seconds = app.add_option("--seconds", o.seconds, "Stop after this many seconds of game-loop time")
                      ->check(NumberWithin(0, kMaxRunSeconds))
                      ->type_name("S");
  auto* frames = app.add_option("--frames", o.frames, "Stop after this many frames")
      ->check(NumberWithin(0, kMaxRunFrames, /*whole=*/true))
      ->excludes(seconds)
      ->type_name("N");
  app.add_option("--seed", o.seed, "Seed of the random numbers (default 1)")->type_name("N");
  app.add_option("--data-dir", o.dataDir,
                 "Folder of the saved progress, settings and log (default: the user's data folder)")
      ->type_name("DIR");
  app.add_flag("--fresh-data", o.freshData, "Start the --data-dir folder from empty saved progress");
  auto* noCache = app.add_flag("--no-cache", o.noCache, "Keep no generated sounds and textures between runs");
  app.add_option("--cache-dir", o.cacheDir,
                 "Folder of the generated sounds and textures kept between runs (default: the user's cache "
                 "folder in a window; none headless)")
      ->excludes(noCache)
      ->type_name("DIR");
  app.add_flag("--offline", o.offline, "Report the network as unreachable");
  // ExistingFile is tested during parsing, so a missing script ends with kUsage before anything
  // runs.
  app.add_option("--script", o.script,
                 "Run a scenario script headless (on a fresh temporary store unless --data-dir); "
                 "exit 1 when an expectation fails")
      ->check(CLI::ExistingFile)
      ->type_name("FILE");
  app.add_option_function<std::string>(
         "--window",
         [&o](const std::string& s) {
           // "1280x720" splits at index 4 into "1280" and "720". Without an "x" there is no height
           // to read, so the text is refused at once.
           auto x = s.find('x');
           if (x == std::string::npos) throw CLI::ValidationError("--window", "expected WIDTHxHEIGHT, e.g. 1280x720");
           try {
             o.windowWidth = std::stoi(s.substr(0, x));
             o.windowHeight = std::stoi(s.substr(x + 1));
           } catch (...) {
             // stoi throws standard exceptions on missing digits or overflow. Turning them into a
             // ValidationError lets the ParseError handler below report them like other bad flags.
             throw CLI::ValidationError("--window", "expected WIDTHxHEIGHT, e.g. 1280x720");
           }
           o.windowSizeGiven = true;
           // Stands outside the try block, otherwise the catch-all would replace this message with
           // the one about the format. Both bounds are inclusive, so 64x64 and 16384x16384 pass.
           if (o.windowWidth < 64 || o.windowHeight < 64 || o.windowWidth > 16384 || o.windowHeight > 16384)
             throw CLI::ValidationError("--window", "sizes from 64 to 16384 pixels");
         },
         "Window size, WIDTHxHEIGHT")
      ->type_name("WxH");
  app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  app.add_flag("--mute", o.mute, "No sound device");
  app.add_option("--screenshot-dir", o.screenshotDir, "Folder for screenshots (F12, --screenshot-every)")
      ->type_name("DIR");
  app.add_option("--screenshot-every", o.screenshotEvery,
                 "Write a screenshot every this many seconds (default: none in a window, 5 offscreen)")
      ->check(NumberWithin(0, kMaxRunSeconds))
      ->type_name("S");
  app.add_option("--remote-config", o.remoteConfig, "URL (http/https) or file of the remote configuration")
      ->type_name("URL|FILE");
  app.add_option("--asset-dir", o.assetDirFlag, "Folder of the game's data files (scenes, templates, config)")
      ->type_name("DIR");
  // Zero is a real value here (no limit), so the field is an optional: only an unset one falls
  // back to the display's rate.
  app.add_option("--fps", o.fps,
                 "Frames per second to keep to (default without vsync: the display's rate, or 60; "
                 "0: no limit, and offscreen frames then run at a fixed step as fast as they can)")
      ->check(CLI::Range(0, 1000))
      ->type_name("N");
  // Excludes --frames because it sets its own frame count; it may still be combined with
  // --seconds.
  app.add_option("--bench-frames", o.benchFrames,
                 "Play N frames as fast as they draw (no frame limit, no vsync), print the frame-time "
                 "median and 99th percentile in ms, and exit")
      ->check(NumberWithin(1, kMaxRunFrames, /*whole=*/true))
      ->excludes(frames)
      ->type_name("N");
  app.add_option("--render-scale", o.renderScale,
                 "Draw the 3D scene at this fraction of the window's size (0.25 to 1, remembered with the "
                 "window settings) and scale it up; the UI stays sharp")
      ->check(NumberWithin(kMinRenderScale, kMaxRenderScale))
      ->type_name("F");
  app.add_flag("--dev", o.developer, "Show the developer controls (unlock all gorillas and levels)");
  app.add_flag("--autoplay", o.autoplay, "The autoplay pilot plays through the on-screen controls");
  app.add_option("--level", o.level, "With --autoplay: play this level and stop at its result (exit 0 when won)")
      ->check(CLI::Range(1, 15));
  app.add_option("--until-won", o.untilWon,
                 "With --autoplay: play the whole game until level N is won (exit 0), or fail at the time limit")
      ->check(CLI::Range(1, 15))
      ->type_name("N");
  auto* record = app.add_option("--record", o.record,
                                 "Run headless and write the seed and every frame's input to FILE, to replay it")
                      ->type_name("FILE");
  app.add_option("--replay", o.replay, "Play a --record file back headless; exit 1 unless it ends in the same state")
      ->check(CLI::ExistingFile)
      ->excludes(record)
      ->type_name("FILE");
  // CallForHelp and CallForVersion derive from ParseError, so they must be caught first; otherwise
  // --help would print as an error and return kUsage.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    std::cout << app.help();
    return ExitCode::kOk;
  } catch (const CLI::CallForVersion& e) {
    std::cout << e.what() << "\n";
    return ExitCode::kOk;
  } catch (const CLI::ParseError& e) {
    std::cerr << "apequake: " << e.what() << "\n\n" << app.help();
    return ExitCode::kUsage;
  }
  // A script implies a headless run, so --script together with --bench-frames is refused further
  // down.
  if (!o.script.empty()) o.headless = true;
  if (!o.record.empty() || !o.replay.empty()) {
    if (!o.script.empty()) {
      std::cerr << "apequake: --record and --replay play without a scenario script; drop --script\n";
      return ExitCode::kUsage;
    }
    // A replay starts from the progress stored in its file, never from a save on disk.
    if (!o.replay.empty() && !o.dataDir.empty()) {
      std::cerr << "apequake: --replay runs on the stored progress its file holds; drop --data-dir\n";
      return ExitCode::kUsage;
    }
    o.headless = true;
  }
  // Clearing the player's own save by accident is the one thing this flag must never do;
  // scenario scripts already run on a fresh temporary store.
  if (o.freshData && o.dataDir.empty() && o.script.empty()) {
    // With --script the flag is accepted without a folder. With --replay it cannot pass at all:
    // without --data-dir it stops here, and with one the check above has already stopped it.
    std::cerr << "apequake: --fresh-data needs --data-dir DIR (it starts that folder afresh and never clears "
                 "your saved progress); add --data-dir DIR\n";
    return ExitCode::kUsage;
  }
  if (o.benchFrames > 0 && (o.headless || !o.record.empty() || !o.replay.empty())) {
    std::cerr << "apequake: --bench-frames times drawn frames; it plays in a window or --offscreen, not headless\n";
    return ExitCode::kUsage;
  }
  // Zero means the option was not given, since its range starts at 1.
  if (o.level > 0 && !o.autoplay) {
    std::cerr << "apequake: --level needs --autoplay\n";
    return ExitCode::kUsage;
  }
  if (o.untilWon > 0 && (!o.autoplay || o.level > 0)) {
    std::cerr << "apequake: --until-won needs --autoplay and plays the whole game (no --level)\n";
    return ExitCode::kUsage;
  }
  return std::nullopt;
}

// The headless argument decides, not o.headless, so the caller can choose differently from the
// command line. An empty assetDir leaves the engine's own default in place. A replay gets the
// in-memory store because --data-dir was refused with it; a recording or autoplay run uses a named
// folder if there is one.
EngineOptions ToEngineOptions(const AppOptions& o, bool headless) {
  EngineOptions e;
  if (!o.assetDir.empty()) e.assetDir = o.assetDir;
  e.dataDir = o.dataDir;
  e.freshData = o.freshData;
  e.seed = o.seed;
  e.offline = o.offline;
  e.headless = headless;
  e.mute = o.mute;
  e.persistentTemplates = o.persistentTemplates;
  e.remoteConfig = o.remoteConfig;
  e.developer = o.developer;
  // The pilot never plays on the player's saved progress unless a data folder is named.
  e.inMemoryStore = (o.autoplay || !o.record.empty() || !o.replay.empty()) && o.dataDir.empty();
  return e;
}

}  // namespace aq
