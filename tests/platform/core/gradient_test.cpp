// The colour gradient: evaluation between its keys, and reading it from scene data.
#include "platform/core/gradient.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Gives the gradient a reflected field, so that it can be filled from scene data.
class GradientHolder : public Behaviour {
  AQ_COMPONENT(GradientHolder)
  Gradient gradient;
};
AQ_DEFINE_TYPE(GradientHolder, Behaviour)
void GradientHolder::Reflect(TypeBuilder<GradientHolder>& t) { t.Field("gradient", &GradientHolder::gradient); }

class GradientTest : public EngineFixture {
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

TEST_F(GradientTest, GradientEvaluatesItsKeysAndIsReadFromSceneData) {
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
  // At 0.25 the colour is a quarter of the way from red to blue, (0.75, 0, 0.25), while alpha,
  // which ends at 0.5, is halfway down at 0.5. Times outside the keys, -3 and 7, take the nearest
  // end, and alpha stays 0 after its last key.
  for (const Case c : {Case{0, {1, 0, 0, 1}}, Case{0.25f, {0.75f, 0, 0.25f, 0.5f}}, Case{0.5f, {0.5f, 0, 0.5f, 0}},
                       Case{1, {0, 0, 1, 0}}, Case{-3, {1, 0, 0, 1}}, Case{7, {0, 0, 1, 0}}}) {
    SCOPED_TRACE(c.t);
    ExpectColor(g.Evaluate(c.t), c.want);
  }
  // A copy, because g is a const reference into the live component.
  Gradient fixed = g;
  fixed.mode = GradientMode::Fixed;
  // Fixed mode does not blend: at 0.25 the result is that of the next keys, blue at 1 and alpha 0
  // at 0.5.
  ExpectColor(fixed.Evaluate(0.25f), {0, 0, 1, 0});
  ExpectColor(Gradient().Evaluate(0.3f), {1, 1, 1, 1});
  // With no keys at all the result is opaque white, the same as for a default gradient.
  Gradient empty;
  empty.SetKeys({}, {});
  ExpectColor(empty.Evaluate(0.5f), {1, 1, 1, 1});

  // A number where a list belongs must fail the load, with an error that names the component and
  // field.
  WriteScene("Bad", R"([{"name": "R", "components": [{"type": "GradientHolder", "gradient": {"colorKeys": 3}}]}])");
  EXPECT_FALSE(engine().scenes().LoadSceneNow("Bad"));
  EXPECT_NE(engine().scenes().LastLoadError().find("components[0].gradient"), std::string::npos)
      << engine().scenes().LastLoadError();
}

}  // namespace
}  // namespace aq::test
