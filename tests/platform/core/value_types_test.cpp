// Value types read from scene data: the colour gradient and a rect's pixel placement.
#include "platform/core/gradient.h"
#include "platform/core/json.h"
#include "platform/core/screen.h"
#include "platform/ui/ui_components.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

class GradientHolder : public Behaviour {
  AQ_COMPONENT(GradientHolder)
  Gradient gradient;
};
AQ_DEFINE_TYPE(GradientHolder, Behaviour)
void GradientHolder::Reflect(TypeBuilder<GradientHolder>& t) { t.Field("gradient", &GradientHolder::gradient); }

class ValueTypesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterType<GradientHolder>();
  }
};

void ExpectColor(const Color& got, const Color& want) {
  EXPECT_NEAR(got.r, want.r, 1e-4f);
  EXPECT_NEAR(got.g, want.g, 1e-4f);
  EXPECT_NEAR(got.b, want.b, 1e-4f);
  EXPECT_NEAR(got.a, want.a, 1e-4f);
}

TEST_F(ValueTypesTest, GradientEvaluatesItsKeysAndIsReadFromSceneData) {
  // Red at 0, blue at 1 (keys written out of order), alpha 1 -> 0 by 0.5.
  WriteScene("S", R"([{"name": "Radar", "components": [{"type": "GradientHolder", "gradient": {
      "colorKeys": [{"color": [0, 0, 1, 1], "time": 1}, {"color": [1, 0, 0, 1], "time": 0}],
      "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 0.5}]}}]}])");
  StartEngine();
  ASSERT_TRUE(engine().scenes().LoadSceneNow("S")) << engine().scenes().LastLoadError();
  const Gradient& g = world().Find("Radar")->GetComponent<GradientHolder>()->gradient;
  struct Case {
    float t;
    Color want;
  };
  for (const Case c : {Case{0, {1, 0, 0, 1}}, Case{0.25f, {0.75f, 0, 0.25f, 0.5f}}, Case{0.5f, {0.5f, 0, 0.5f, 0}},
                       Case{1, {0, 0, 1, 0}}, Case{-3, {1, 0, 0, 1}}, Case{7, {0, 0, 1, 0}}}) {
    SCOPED_TRACE(c.t);
    ExpectColor(g.Evaluate(c.t), c.want);
  }
  Gradient fixed = g;
  fixed.mode = GradientMode::Fixed;
  ExpectColor(fixed.Evaluate(0.25f), {0, 0, 1, 0});
  ExpectColor(Gradient().Evaluate(0.3f), {1, 1, 1, 1});
  Gradient empty;
  empty.SetKeys({}, {});
  ExpectColor(empty.Evaluate(0.5f), {1, 1, 1, 1});

  WriteScene("Bad", R"([{"name": "R", "components": [{"type": "GradientHolder", "gradient": {"colorKeys": 3}}]}])");
  EXPECT_FALSE(engine().scenes().LoadSceneNow("Bad"));
  EXPECT_NE(engine().scenes().LastLoadError().find("components[0].gradient"), std::string::npos)
      << engine().scenes().LastLoadError();
}

TEST_F(ValueTypesTest, RectScreenPositionAndSizeReadAndSetInPixels) {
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
  Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace aq::test
