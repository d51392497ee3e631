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
  return CLI::Validator(
      [lo, hi, whole](std::string& text) -> std::string {
        double v = 0;
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, v);
        if (ec != std::errc() || ptr != end || !std::isfinite(v)) return "'" + text + "' is not a number";
        if (v < lo || v > hi) return fmt::format("{} is outside {} to {}", text, lo, hi);
        if (whole && std::trunc(v) != v) return "'" + text + "' is not a whole number";
        return {};
      },
      fmt::format("{} in [{} - {}]", whole ? "INT" : "NUMBER", lo, hi));
}

}  // namespace

std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& o) {
  CLI::App app{"apequake: a giant gorilla smashes a city against the clock."};
  app.add_flag("--headless", o.headless, "Run the game loop at a fixed step without a window");
  app.add_flag("--offscreen", o.offscreen, "Render without a display and write frames as PNG");
  app.add_option("--scene", o.scene, "Start in this scene instead of the first one");
  auto* seconds = app.add_option("--seconds", o.seconds, "Stop after this many seconds of game-loop time")
                      ->check(NumberWithin(0, kMaxRunSeconds));
  app.add_option("--frames", o.frames, "Stop after this many frames")
      ->check(NumberWithin(0, kMaxRunFrames, /*whole=*/true))
      ->excludes(seconds);
  app.add_option("--seed", o.seed, "Seed of the random numbers");
  app.add_option("--data-dir", o.dataDir, "Folder of the saved progress (default: the user's data folder)");
  app.add_flag("--fresh-data", o.freshData, "Start from empty saved progress");
  app.add_flag("--offline", o.offline, "Report the network as unreachable");
  app.add_option("--script", o.script, "Run a scenario script headless; exit non-zero when an expectation fails")
      ->check(CLI::ExistingFile);
  app.add_option_function<std::string>(
         "--window",
         [&o](const std::string& s) {
           auto x = s.find('x');
           if (x == std::string::npos) throw CLI::ValidationError("--window", "expected WIDTHxHEIGHT, e.g. 1280x720");
           try {
             o.windowWidth = std::stoi(s.substr(0, x));
             o.windowHeight = std::stoi(s.substr(x + 1));
           } catch (...) {
             throw CLI::ValidationError("--window", "expected WIDTHxHEIGHT, e.g. 1280x720");
           }
           if (o.windowWidth < 64 || o.windowHeight < 64 || o.windowWidth > 16384 || o.windowHeight > 16384)
             throw CLI::ValidationError("--window", "sizes from 64 to 16384 pixels");
         },
         "Window size, WIDTHxHEIGHT")
      ->type_name("WxH");
  app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  app.add_flag("--mute", o.mute, "No sound device");
  app.add_option("--screenshot-dir", o.screenshotDir, "Folder for screenshots (F12, --screenshot-every)");
  app.add_option("--screenshot-every", o.screenshotEvery, "Write a screenshot every this many seconds")
      ->check(NumberWithin(0, kMaxRunSeconds));
  app.add_option("--remote-config", o.remoteConfig, "URL (http/https) or file of the remote configuration");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "apequake: " << e.what() << "\n\n" << app.help();
    return 2;
  }
  if (!o.script.empty()) o.headless = true;
  return std::nullopt;
}

EngineOptions ToEngineOptions(const AppOptions& o, bool headless) {
  EngineOptions e;
  e.dataDir = o.dataDir;
  e.freshData = o.freshData;
  e.seed = o.seed;
  e.offline = o.offline;
  e.headless = headless;
  e.mute = o.mute;
  e.persistentTemplates = o.persistentTemplates;
  e.remoteConfig = o.remoteConfig;
  return e;
}

}  // namespace aq
