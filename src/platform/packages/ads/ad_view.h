#pragma once
// What an ad on screen looks like to the window and to scripts.
#include <string>

#include "platform/packages/ads/ad_types.h"
#include "platform/ui/ui_components.h"

namespace aq {

/// One ad on screen: a full-screen ad covers the whole screen; a banner or medium
/// rectangle takes its rectangle at its position.
struct AdView {
  AdFormat format = AdFormat::Banner;
  AdPosition position = AdPosition::Top;
  AdSize size = AdSize::Banner;
  /// Screen pixels, y down (top-left origin), as of the last frame.
  Rect screenRect;
  /// Full-screen ads: seconds until it closes by itself.
  double secondsLeft = 0;
  /// The ad unit the ad was loaded for.
  std::string unitId;
};

}  // namespace aq
