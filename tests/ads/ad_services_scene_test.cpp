// The shipped ad services: kept alive from before the first scene, copies carried by a
// scene removing themselves, and the ad test scene's buttons reaching the live facade.
#include <gtest/gtest.h>

#include "ads/ad_wrapper.h"
#include "ads/kestrel_ads_manager.h"
#include "ads/remote_config_handler.h"
#include "platform/core/screen.h"
#include "platform/packages/ads/ad_controller.h"
#include "platform/scene/scene_system.h"
#include "platform/services/services.h"
#include "platform/store/active_store.h"
#include "platform/ui/pointer_router.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Starts the engine with the shipped assets and offers helpers to count components and press
// buttons by path.
class AdServicesSceneTest : public EngineFixture {
 protected:
  // With keepAliveTemplate the services come from the persistent "AdServices" template; without it
  // the test scene has to bring its own.
  void StartShipped(bool keepAliveTemplate) {
    EngineOptions o;
    o.assetDir = AQ_ASSET_DIR;
    o.inMemoryStore = true;
    if (keepAliveTemplate) o.persistentTemplates = {"AdServices"};
    // Reset on its own line because the assignment below would build the new engine before
    // destroying the old one.
    engine_.reset();  // engines end in reverse order of their start
    engine_ = std::make_unique<Engine>(o);
    Services::Get().GetNetwork().SetOverride(true);
    ASSERT_TRUE(engine().Start("AdTest"));
    Frames(2);
  }
  int Count(const TypeInfo& type) {
    int n = 0;
    // Counts objects, not components: an object adds at most one, however many it carries.
    for (GameObject* go : world().Objects()) n += go->GetComponent(type) ? 1 : 0;
    return n;
  }
  void ExpectOneOfEach() {
    for (const TypeInfo* t : {&AD_Wrapper::StaticType(), &RemoteConfigHandler::StaticType(),
                              &KestrelAdsManager::StaticType(), &AdController::StaticType()})
      EXPECT_EQ(Count(*t), 1) << t->name;
    // Checked with ASSERT because the next line dereferences the instance.
    ASSERT_TRUE(AD_Wrapper::instance);
    EXPECT_EQ(AD_Wrapper::instance->gameObject()->sceneId(), World::kPersistentScene);
  }
  bool Click(const std::string& path) {
    GameObject* go = world().FindByPath(path, false);
    if (!go) return false;
    Rect r = go->GetComponent<RectTransform>()->ScreenRect(Screen::size());
    // Presses the centre of the button's rectangle and succeeds only if the router gives the press
    // to that button, so an ad lying on top makes it fail.
    return PointerRouter::Click(world(), r.center(), Screen::size()).button == go->GetComponent<Button>();
  }
};

// Follows the ads in order, app-open, banner, interstitial and rewarded, with a scene load in
// between to show that the services and the banner survive it.
TEST_F(AdServicesSceneTest, TheKeptAliveServicesServeTheTestSceneAcrossLoads) {
  StartShipped(true);
  ExpectOneOfEach();
  RunSeconds(4);  // start-up, then the app-open ad
  AdController* c = AdController::Instance();
  ASSERT_TRUE(c->IsShowing(AdFormat::AppOpen));
  EXPECT_FALSE(Click("Canvas/Interstitial")) << "the app-open ad takes the press";
  c->CloseAd();
  RunSeconds(1.2f);
  EXPECT_TRUE(c->IsShowing(AdFormat::Banner));
  ASSERT_TRUE(Click("Canvas/Interstitial"));
  EXPECT_TRUE(c->IsShowing(AdFormat::Interstitial));
  c->CloseAd();

  SceneManager::LoadScene("AdTest");
  Frames(2);
  ExpectOneOfEach();
  // The one call made before the load is still counted, which a fresh facade would not show.
  EXPECT_EQ(AD_Wrapper::instance->InterstitialCallCount(), 1) << "the same facade after the load";
  EXPECT_TRUE(c->IsShowing(AdFormat::Banner)) << "the banner stays across the load";

  RunSeconds(1.2f);
  ASSERT_TRUE(Click("Canvas/RewardedVideo"));
  EXPECT_TRUE(c->IsShowing(AdFormat::RewardedVideo));
  c->FinishAd();
  // Finishing the rewarded ad, rather than closing it, is what this test expects to pay 500 coins.
  EXPECT_EQ(ActiveStore().GetInt("TotalCoins", 0), 500);
}

TEST_F(AdServicesSceneTest, ASceneThatCarriesTheServicesWorksAloneAndKeepsThemOnReload) {
  StartShipped(false);
  ExpectOneOfEach();
  // Remembered to compare after the reload: the same pointer means the first object stayed and the
  // copy from the reloaded scene gave way.
  GameObject* services = AD_Wrapper::instance->gameObject();
  SceneManager::ReloadScene();
  Frames(2);
  ExpectOneOfEach();
  EXPECT_EQ(AD_Wrapper::instance->gameObject(), services);
}

}  // namespace
}  // namespace aq::test
