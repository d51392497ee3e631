// A rect's placement in screen pixels: read, set, and reflected by name.
#include "platform/core/json.h"
#include "platform/core/screen.h"
#include "platform/ui/ui_components.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

class RectPixelsTest : public EngineFixture {
 protected:
  void TearDown() override {
    Screen::SetSize(1280, 720);
    EngineFixture::TearDown();
  }
};

TEST_F(RectPixelsTest, RectScreenPositionAndSizeReadAndSetInPixels) {
  // A 1280x720 reference canvas on a 2560x1440 screen: two pixels per canvas unit.
  WriteScene("S", R"([{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Radar", "components": [{"type": "RectTransform", "anchoredPosition": [100, 50],
                                        "sizeDelta": [200, 100]}],
       "transform": {"scale": [2, 2, 1]},
       "children": [{"name": "Marker", "components": [{"type": "RectTransform", "sizeDelta": [10, 10]}]}]}]}])");
  StartEngine();
  Screen::SetSize(2560, 1440);
  ASSERT_TRUE(engine().scenes().LoadSceneNow("S"));
  auto* radar = world().Find("Canvas/Radar")->GetComponent<RectTransform>();
  auto* marker = world().Find("Canvas/Radar/Marker")->GetComponent<RectTransform>();
  // Pivot at the canvas centre (640, 360) moved by (100, 50) units: (1480, 820) pixels, y up.
  EXPECT_EQ(radar->screenPosition(), Vector2(1480, 820));
  EXPECT_EQ(radar->screenSize(), Vector2(400, 200)) << "its own size, before its scale";

  marker->SetScreenPosition({100, 200});
  EXPECT_NEAR(marker->screenPosition().x, 100, 1e-3f);
  EXPECT_NEAR(marker->screenPosition().y, 200, 1e-3f);
  marker->SetScreenSize({30, 40});
  EXPECT_NEAR(marker->screenSize().x, 30, 1e-3f);
  EXPECT_NEAR(marker->screenSize().y, 40, 1e-3f);
  // A screen-pixel rect (y down) agrees with the pixel position and size.
  const Rect r = marker->ScreenRect(Screen::size());
  EXPECT_NEAR(r.x + r.width / 2, 100, 1e-3f);
  EXPECT_NEAR(1440 - (r.y + r.height / 2), 200, 1e-3f);

  // Both are reflected by name, so data and scripts can read and set them.
  const FieldInfo* f = RectTransform::StaticType().FindField("screenPosition");
  ASSERT_NE(f, nullptr);
  ReadContext ctx;
  ASSERT_TRUE(f->read(radar, ParseJson("[10, 20]").value(), ctx));
  EXPECT_EQ(f->write(radar).ToJson(), "[10,20]");
}

}  // namespace
}  // namespace aq::test
