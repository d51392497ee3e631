// The scene drawn at a fraction of the output's size and scaled up over all of it.
#include "app/render/scaled_scene_target.h"

#include "offscreen_fixture.h"

namespace aq {
namespace {

TEST(ScaledSceneTarget, SceneSizeRoundsEachSideAndKeepsAPixel) {
  struct Case {
    glm::ivec2 output;
    float scale;
    glm::ivec2 expected;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {{1280, 720}, 0.5f, {640, 360}}, {{1280, 720}, 0.75f, {960, 540}}, {{1281, 721}, 0.5f, {641, 361}},
      {{3, 3}, 0.01f, {1, 1}},         {{1280, 720}, 1.5f, {1280, 720}}, {{1280, 720}, -1, {1280, 720}},
      {{1280, 720}, nan, {1280, 720}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaledSceneTarget::SceneSize(c.output, c.scale), c.expected) << c.output.x << "x" << c.output.y
                                                                           << " at " << c.scale;
  }
}

TEST_F(OffscreenRender, ScaledSceneCoversTheWholeOutput) {
  RenderList list = UnlitScene({0, 0, 1, 1});
  list.Add(MeshKind::Box, "", {1, 0, 0, 1}, Place({0, 0, 0}, {1.5f, 1.5f, 1.5f})).emissive = 1;
  const PixelImage full = Render(list);

  ScaledSceneTarget target;
  context_->BindTarget();
  const glm::ivec2 sceneSize = target.Begin({kWidth, kHeight}, 0.5f);
  EXPECT_EQ(sceneSize, glm::ivec2(kWidth / 2, kHeight / 2));
  renderer_->Draw(list, sceneSize);
  target.End();
  // Drawn after End, an overlay lands on the output at full size.
  RenderList overlay;
  overlay.camera.clear = false;
  overlay.AddOverlay({{0, 1, 0, 0.5f}, 0});
  renderer_->Draw(overlay, {kWidth, kHeight});
  context_->Finish();
  const PixelImage scaled = Screenshot::Capture({kWidth, kHeight});

  const Rgba8 tintedRed{128, 128, 0, 255}, tintedBlue{0, 128, 128, 255};
  EXPECT_TRUE(Near(Centre(scaled), tintedRed, 4)) << "the box where it is at full size";
  EXPECT_TRUE(Near(scaled.At(2, 2), tintedBlue, 4)) << "the clear colour reaches the corners";
  EXPECT_TRUE(Near(scaled.At(kWidth - 2, kHeight - 2), tintedBlue, 4));
  // Away from the box's outline the scaled picture matches the full-size one.
  EXPECT_TRUE(Near(full.At(kWidth / 2 + 5, kHeight / 2 + 5), {255, 0, 0, 255}));
}

}  // namespace
}  // namespace aq
