// The gorilla store page and its camera: labels and lock state, purchases at the 32-bit
// limits, broken indexes, and the camera's easing.
#include "frontend/store/boat_selection_page_handler.h"
#include "frontend/store/camera_lerp.h"
#include "menus_fixture.h"
#include "platform/core/transform.h"

namespace aq::test {
namespace {

class GorillaStoreTest : public MenusFixture {
 protected:
  BoatSelectionPageHandler* MakePage() {
    auto* page = MakeWith<BoatSelectionPageHandler>("Page");
    page->PlayBtn = Make("PlayBtn");
    page->BuyCar = Make("BuyCar");
    page->TEXT_WATCHUNLOCK = Make("Videos")->AddComponent<Text>();
    page->BuyCarTex = Make("Price")->AddComponent<Text>();
    page->TotalCoins = Make("Coins")->AddComponent<Text>();
    page->CarPrice = {0, 1000, 2500, 4000, 6000};
    return page;
  }
};

TEST_F(GorillaStoreTest, VideoLabelAndLockStateFollowTheStoredCount) {
  auto* page = MakePage();
  struct Case {
    int stored;
    const char* label;
    bool unlocked;
  };
  for (Case c : {Case{5, "Watch 5 Videos", false}, Case{2, "Watch 2 Videos", false}, Case{1, "Watch 1 Video", false},
                 Case{0, "Watch 0 Video", true}, Case{-4, "Watch -4 Video", true}}) {
    store().SetInt("Car0", c.stored);
    page->CallDebug();
    EXPECT_EQ(page->TEXT_WATCHUNLOCK->text, c.label);
    EXPECT_EQ(page->PlayBtn->activeSelf(), c.unlocked) << c.stored;
    EXPECT_EQ(page->BuyCar->activeSelf(), !c.unlocked) << c.stored;
  }
}

TEST_F(GorillaStoreTest, CountsAndCoinsStopAtThe32BitLimits) {
  auto* page = MakePage();
  store().SetInt("Car0", kIntMin);
  page->WatchVideo();
  EXPECT_EQ(store().GetInt("Car0"), kIntMin);

  // A negative price from data adds coins, up to the limit and no further.
  page->CarPrice[0] = -10;
  store().SetInt("TotalCoins", kIntMax - 3);
  page->BuyCarByCoins();
  EXPECT_EQ(store().GetInt("TotalCoins"), kIntMax);
}

TEST_F(GorillaStoreTest, ShortPricesAndBrokenIndexesReadAsGorillaZero) {
  auto* page = MakePage();
  page->CarPrice = {300};
  store().SetInt("CarIndex", 7);
  store().SetInt("Car0", 0);
  Frames(1);
  EXPECT_EQ(page->ShownGorilla(), 0);
  EXPECT_TRUE(LogSink::Contains("Stored CarIndex: index 7 is outside 0..4; using 0"));
  // Gorilla 1 has no price entry: the price of gorilla 0 is shown, with one error line.
  page->OnClickComplete("BTN_RARROW");
  EXPECT_EQ(page->ShownGorilla(), 1);
  EXPECT_EQ(page->BuyCarTex->text, "300");
  page->CarPrice.clear();
  page->CallDebug();
  EXPECT_EQ(page->BuyCarTex->text, "0");
}

TEST_F(GorillaStoreTest, CameraEasesIntoItsPointWithoutOvershoot) {
  GameObject* a = Make("PointA");
  GameObject* b = Make("PointB");
  b->transform()->SetPosition({10, 2, -4});
  auto* cam = MakeWith<CameraLerp>("Camera");
  cam->Boat_CamPos = {a, b};
  Frames(1);
  cam->At_FirstTruck(1);
  float lastX = cam->transform()->position().x;
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    const float x = cam->transform()->position().x;
    ASSERT_GE(x, lastX);
    ASSERT_LE(x, 10.0f);
    lastX = x;
  }
  EXPECT_NEAR(lastX, 10.0f, 1e-3f);
  // Outside the points: point 0, one error line.
  cam->At_FirstTruck(5);
  EXPECT_TRUE(LogSink::Contains("CameraLerp.Boat_CamPos: index 5 is outside 0..1; using 0"));
  RunSeconds(10);
  EXPECT_NEAR(cam->transform()->position().x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace aq::test
