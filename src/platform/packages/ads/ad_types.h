#pragma once
// Values shared by the ad controller, its simulated network and the game's ad facade:
// ad formats, on-screen positions and the standard ad sizes.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace aq {

/// The ad formats the controller can load and show.
enum class AdFormat { Interstitial, RewardedVideo, RewardedInterstitial, AppOpen, Banner, Mrec };
inline constexpr int kAdFormatCount = 6;

/// Where a banner or medium rectangle sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

/// Standard ad sizes (width x height in density-independent units, see AdSizeUnits).
enum class AdSize { Banner, LargeBanner, MediumRectangle, FullBanner, Leaderboard };

/// Script and settings name of a format: "interstitial", "rewarded", "rewarded-interstitial",
/// "app-open", "banner", "mrec".
[[nodiscard]] std::string_view AdFormatName(AdFormat format);
/// The format with that name, or nullopt.
[[nodiscard]] std::optional<AdFormat> ParseAdFormat(std::string_view name);
/// Full-screen formats cover the game and take its input while they are shown.
[[nodiscard]] bool IsFullScreen(AdFormat format);
/// Formats that pay a reward when watched to the end.
[[nodiscard]] bool IsRewarded(AdFormat format);
/// Width and height of a size in canvas units (320x50 for the standard banner).
[[nodiscard]] Vector2 AdSizeUnits(AdSize size);
/// Index of a format in per-format arrays (0..kAdFormatCount-1).
[[nodiscard]] constexpr int AdFormatIndex(AdFormat format) { return static_cast<int>(format); }

}  // namespace aq
