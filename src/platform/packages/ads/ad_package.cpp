/*
 * Makes the ad package's types known by name: three enumerations and the AdController component.
 * The enumeration tables are written by hand, so a value added to one of the enums needs its entry
 * here as well.
 */
#include "platform/packages/ads/ad_package.h"

#include "platform/packages/ads/ad_controller.h"

namespace aq {

void RegisterAdPackageTypes() {
  RegisterEnum<AdPosition>("AdPosition", {{"Top", AdPosition::Top},
                                          {"Bottom", AdPosition::Bottom},
                                          {"TopLeft", AdPosition::TopLeft},
                                          {"TopRight", AdPosition::TopRight},
                                          {"BottomLeft", AdPosition::BottomLeft},
                                          {"BottomRight", AdPosition::BottomRight},
                                          {"Center", AdPosition::Center}});
  RegisterEnum<AdSize>("AdSize", {{"Banner", AdSize::Banner},
                                  {"LargeBanner", AdSize::LargeBanner},
                                  {"MediumRectangle", AdSize::MediumRectangle},
                                  {"FullBanner", AdSize::FullBanner},
                                  {"Leaderboard", AdSize::Leaderboard}});
  // These names differ from those of AdFormatName: RewardedVideo here is "rewarded" in the
  // settings file, and AppOpen is "app-open". Text from one set does not match the other.
  RegisterEnum<AdFormat>("AdFormat", {{"Interstitial", AdFormat::Interstitial},
                                      {"RewardedVideo", AdFormat::RewardedVideo},
                                      {"RewardedInterstitial", AdFormat::RewardedInterstitial},
                                      {"AppOpen", AdFormat::AppOpen},
                                      {"Banner", AdFormat::Banner},
                                      {"Mrec", AdFormat::Mrec}});
  RegisterType<AdController>();
}

}  // namespace aq
