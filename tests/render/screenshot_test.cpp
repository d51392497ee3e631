/*
 * Draws a frame off screen, saves it as a PNG and decodes that file again with stb_image, so row
 * order, colour and alpha are judged by an independent reader. A second test hands the same class
 * an unusable path, an empty image and impossible rectangles, and expects each to be refused.
 */
#include "app/render/screenshot.h"

#include <stb_image.h>

#include <filesystem>
#include <memory>

#include "offscreen_fixture.h"

namespace aq {
namespace {

TEST_F(OffscreenRender, SavedPngHoldsTheFrameTopRowFirst) {
  const Color clear{0.1f, 0.2f, 0.3f, 0.25f};  // a see-through clear still gives an opaque picture
  RenderList list = UnlitScene(clear);
  list.Add(MeshKind::Box, "", {1, 0, 0, 1}, Place({0, 2, 0}, {20, 1.5f, 1})).emissive = 1;  // a band up top
  renderer_->Draw(list, context_->DrawableSize());
  context_->Finish();

  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "aq_render_screenshot_test";
  // A frame left by an earlier run could pass for this one, and starting without the folders makes
  // Save create both levels itself.
  std::filesystem::remove_all(dir);
  const std::filesystem::path file = dir / "nested" / "frame.png";
  ASSERT_TRUE(Screenshot::Save(context_->DrawableSize(), file));

  int w = 0, h = 0, channels = 0;
  // The deleter releases stb_image's buffer even when an ASSERT below leaves the test early.
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(file.string().c_str(), &w, &h, &channels, 4),
                                                   stbi_image_free);
  ASSERT_TRUE(pixels);
  ASSERT_EQ(w, kWidth);
  ASSERT_EQ(h, kHeight);
  auto at = [&](int x, int y) {
    const stbi_uc* p = pixels.get() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return Rgba8{p[0], p[1], p[2], p[3]};
  };
  const glm::ivec2 band = PixelOf(list, {0, 2, 0});
  EXPECT_LT(band.y, kHeight / 2);
  EXPECT_TRUE(Near(at(kWidth / 2, band.y), {255, 0, 0, 255}));
  // 0.1, 0.2 and 0.3 of 255 are 25.5, 51 and 76.5, so a tolerance of 1 accepts rounding either
  // way.
  EXPECT_TRUE(Near(at(kWidth / 2, kHeight - 2), {26, 51, 77, 255}, 1));
  EXPECT_EQ(at(kWidth / 2, kHeight - 2).a, 255);
  std::filesystem::remove_all(dir);
}

TEST_F(OffscreenRender, WritingWhereNoFileCanBeMadeFailsWithAnErrorLine) {
  // The log is shared state, so it is emptied to make sure the error line found below comes from
  // these calls.
  LogSink::Clear();
  EXPECT_FALSE(Screenshot::WritePng(PixelImage(4, 4), "/proc/aq_no_such_folder/frame.png"));
  EXPECT_FALSE(Screenshot::WritePng(PixelImage(), std::filesystem::temp_directory_path() / "aq_empty.png"));
  ASSERT_FALSE(LogSink::Lines().empty());
  EXPECT_TRUE(LogSink::Lines().back().isError);
  EXPECT_TRUE(Screenshot::Capture(0, 0, 0, 10).Empty());
  EXPECT_TRUE(Screenshot::Capture(-1, 0, 10, 10).Empty());
}

}  // namespace
}  // namespace aq
