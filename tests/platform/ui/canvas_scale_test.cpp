// Canvas scaling: at the reference shape every match mode agrees; in a narrow or a very wide
// window Expand keeps the whole reference rectangle on screen, where a width/height blend
// would push edge buttons off it.
#include <gtest/gtest.h>

#include "platform/ui/ui_components.h"

namespace aq::test {
namespace {

TEST(CanvasScaleTest, ExpandKeepsTheReferenceRectangleOnScreen) {
  Canvas expand;
  Canvas blend;
  blend.matchMode = CanvasMatchMode::WidthOrHeight;
  blend.matchWidthOrHeight = 0.5f;
  EXPECT_EQ(expand.matchMode, CanvasMatchMode::Expand) << "the default";

  for (Vector2 same : {Vector2(1280, 720), Vector2(1920, 1080), Vector2(640, 360)})
    EXPECT_NEAR(expand.ScaleFactor(same), blend.ScaleFactor(same), 1e-4f);

  struct Case {
    Vector2 screen;
    bool blendCutsOff;
  };
  for (const Case& c : {Case{{480, 700}, true}, Case{{1920, 800}, true}, Case{{480, 320}, true}}) {
    const Vector2 size = expand.CanvasSize(c.screen);
    EXPECT_GE(size.x, 1280 - 1e-2f) << c.screen.x << "x" << c.screen.y;
    EXPECT_GE(size.y, 720 - 1e-2f) << c.screen.x << "x" << c.screen.y;
    const Vector2 blended = blend.CanvasSize(c.screen);
    EXPECT_EQ(blended.x < 1279 || blended.y < 719, c.blendCutsOff) << c.screen.x << "x" << c.screen.y;
  }

  Canvas shrink;
  shrink.matchMode = CanvasMatchMode::Shrink;
  const Vector2 cropped = shrink.CanvasSize({480, 700});
  EXPECT_NEAR(cropped.y, 720, 1e-2f);
  EXPECT_LT(cropped.x, 1280);
}

}  // namespace
}  // namespace aq::test
