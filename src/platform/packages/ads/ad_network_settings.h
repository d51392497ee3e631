#pragma once
// Settings of the ad controller: the application id and one ad unit id per format for
// this platform, and the behaviour of the simulated ad network behind the controller.
// They are read from assets/config/ads.json.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.h"
#include "platform/packages/ads/ad_types.h"

namespace aq {

struct AdNetworkSettings {
  /// Application id of this platform; empty: initialisation still completes, every load fails.
  std::string appId;
  /// Ad unit id per format (AdFormatIndex); an empty id makes that format's loads fail.
  std::array<std::string, kAdFormatCount> adUnits;

  /// Seconds (real time) from Initialize to the completion event.
  float initSeconds = 0.5f;
  /// Seconds (real time) a load takes before it succeeds or fails.
  float loadSeconds = 1.0f;
  /// Share of loads that fail for want of an ad, 0..1.
  float loadFailRate = 0.0f;
  /// Share of shows of a ready full-screen ad that fail, 0..1.
  float showFailRate = 0.0f;
  /// A loaded app-open ad is no longer shown after this many seconds.
  float appOpenExpirySeconds = 4 * 3600.0f;
  /// After a full-screen ad closes the next one of its format is loaded.
  bool reloadAfterClose = true;
  /// Seconds a full-screen ad stays on screen before it closes by itself (per format).
  std::array<float, kAdFormatCount> showSeconds{5, 15, 10, 4, 0, 0};

  /// Key of this build's platform in the settings file: "android", "ios" or "desktop".
  [[nodiscard]] static std::string_view PlatformKey();

  /// Reads the settings file over the defaults in out. Every problem adds one line to
  /// errors and keeps that value's default; false when the file cannot be read at all.
  static bool Load(const std::filesystem::path& file, AdNetworkSettings& out, std::vector<std::string>& errors);
  /// The same from parsed JSON (tests).
  static void Read(const Value& root, AdNetworkSettings& out, std::vector<std::string>& errors);
};

}  // namespace aq
