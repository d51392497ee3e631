// Lights and line renderers from scene data, and their guarded setters.
#include "platform/anim/light.h"
#include "platform/anim/line_renderer.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

class LightsLinesTest : public EngineFixture {};

TEST_F(LightsLinesTest, LoadFromDataAndIgnoreOutOfRangeOrBadValues) {
  WriteScene("A", R"([{"name": "Gun", "transform": {"position": [0, 1, 0]}, "components": [
    {"type": "Light", "lightType": "Spot", "intensity": 2, "range": 5, "enabled": false},
    {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 200]], "startWidth": 0.05, "useWorldSpace": false}]}])");
  StartEngine();
  ASSERT_TRUE(engine().Start("A"));
  GameObject* gun = world().Find("Gun");
  auto* light = gun->GetComponent<Light>();
  auto* line = gun->GetComponent<LineRenderer>();
  ASSERT_NE(light, nullptr);
  ASSERT_NE(line, nullptr);

  EXPECT_FALSE(light->IsLit()) << "disabled in data";
  light->SetLightEnabled(true);
  EXPECT_TRUE(light->IsLit());
  // A negative intensity is held at 0, and a light of intensity 0 is not lit even though it is
  // enabled.
  light->SetIntensity(-3);
  EXPECT_FLOAT_EQ(light->intensity, 0.0f);
  EXPECT_FALSE(light->IsLit());

  EXPECT_EQ(line->positionCount(), 2);
  // useWorldSpace is false, so the object's position is added: (0, 0, 200) plus (0, 1, 0) gives
  // (0, 1, 200).
  EXPECT_EQ(line->WorldPosition(1), Vector3(0, 1, 200)) << "points relative to the object";
  // Writes outside the two points are dropped and do not grow the line. Reading out of range gives
  // the zero vector.
  line->SetPosition(5, {1, 1, 1});
  line->SetPosition(-1, {1, 1, 1});
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(7), Vector3(0));
  // A negative count empties the line. Growing it to 3 makes index 2 valid, so the next write
  // takes effect.
  line->SetPositionCount(-4);
  EXPECT_EQ(line->positionCount(), 0);
  line->SetPositionCount(3);
  line->SetPosition(2, {4, 5, 6});
  EXPECT_EQ(line->GetPosition(2), Vector3(4, 5, 6));
}

}  // namespace
}  // namespace aq::test
