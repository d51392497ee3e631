/*
 * Holds the fixed facts about ad formats and sizes, as plain functions without state.
 */
#include "platform/packages/ads/ad_types.h"

#include <array>

namespace aq {
namespace {

// Indexed by the enum's value, so the order must follow AdFormat: "app-open" at index 3 belongs to
// AdFormat::AppOpen.
constexpr std::array<std::string_view, kAdFormatCount> kFormatNames = {
    "interstitial", "rewarded", "rewarded-interstitial", "app-open", "banner", "mrec"};

}  // namespace

std::string_view AdFormatName(AdFormat format) {
  const int i = AdFormatIndex(format);
  return i >= 0 && i < kAdFormatCount ? kFormatNames[static_cast<std::size_t>(i)] : std::string_view("unknown");
}

std::optional<AdFormat> ParseAdFormat(std::string_view name) {
  // The match is exact, including case: "Banner" finds nothing.
  for (int i = 0; i < kAdFormatCount; ++i)
    if (kFormatNames[static_cast<std::size_t>(i)] == name) return static_cast<AdFormat>(i);
  return std::nullopt;
}

// Defined by exclusion, so a newly added format counts as full-screen until it is named here.
bool IsFullScreen(AdFormat format) { return format != AdFormat::Banner && format != AdFormat::Mrec; }

bool IsRewarded(AdFormat format) {
  return format == AdFormat::RewardedVideo || format == AdFormat::RewardedInterstitial;
}

Vector2 AdSizeUnits(AdSize size) {
  switch (size) {
    case AdSize::Banner: return {320, 50};
    case AdSize::LargeBanner: return {320, 100};
    case AdSize::MediumRectangle: return {300, 250};
    case AdSize::FullBanner: return {468, 60};
    case AdSize::Leaderboard: return {728, 90};
  }
  return {320, 50};
}

}  // namespace aq
