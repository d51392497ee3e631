/*
 * Makes the ad components and the reward enum known to the type registry, so that data can refer
 * to them by name.
 */
#include "ads/register_types.h"

#include "ads/ad_test_buttons.h"
#include "ads/ad_wrapper.h"
#include "ads/call_ads.h"
#include "ads/kestrel_ads_manager.h"
#include "ads/remote_config_handler.h"
#include "platform/core/reflection.h"

namespace aq {

void RegisterAdsTypes() {
  using RewardType = KestrelAdsManager::RewardType;
  // A value added to RewardType needs its own entry here too, or it has no registered name. The
  // names are part of the data format, so renaming one affects data that uses it.
  RegisterEnum<RewardType>("RewardType", {{"None", RewardType::None},
                                          {"Coins", RewardType::Coins},
                                          {"Unlock", RewardType::Unlock},
                                          {"WatchForTime", RewardType::WatchForTime},
                                          {"WatchForHealth", RewardType::WatchForHealth},
                                          {"WatchForSpecialPower", RewardType::WatchForSpecialPower}});
  RegisterType<AD_Wrapper>();
  RegisterType<RemoteConfigHandler>();
  RegisterType<KestrelAdsManager>();
  RegisterType<CallAds>();
  RegisterType<AdTestButtons>();
}

}  // namespace aq
