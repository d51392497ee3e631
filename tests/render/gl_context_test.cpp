/*
 * Creates GL contexts in several configurations and checks what they report and whether a renderer
 * can draw with them. A failure comes back as an empty context plus text in error, so the context
 * is asserted before it is used. Tests that change SDL_VIDEODRIVER hold a VideoDriverEnv, because
 * the variable belongs to the whole process and would otherwise reach later tests.
 */
#include "app/render/gl_context.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/render/renderer.h"
#include "app/render/screenshot.h"
#include "offscreen_fixture.h"
#include "platform/core/log.h"

namespace aq {
namespace {

// Restores SDL_VIDEODRIVER when a test has changed it.
class VideoDriverEnv {
 public:
  VideoDriverEnv() {
    const char* value = std::getenv("SDL_VIDEODRIVER");
    // Kept apart from the text, since a variable set to an empty string has to be put back as set,
    // not removed.
    had_ = value != nullptr;
    // A copy is needed: the pointer from getenv may go stale once setenv changes the variable.
    if (had_) old_ = value;
  }
  ~VideoDriverEnv() {
    if (had_) setenv("SDL_VIDEODRIVER", old_.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
  }

 private:
  bool had_ = false;
  std::string old_;
};

TEST(GlContext, OffscreenTargetTakesTheRequestedSizeAndResizes) {
  std::string error;
  auto context = GlContext::Create(OffscreenOptions(64, 48), error);
  ASSERT_TRUE(context) << error;
  // Has to follow Create, as it finds the driver only among libraries already loaded.
  PinLoadedGlDriver();
  EXPECT_TRUE(context->IsOffscreen());
  EXPECT_EQ(context->Api(), GlApi::Desktop);
  EXPECT_EQ(context->DrawableSize(), glm::ivec2(64, 48));

  context->Resize(100, 80);
  ASSERT_EQ(context->DrawableSize(), glm::ivec2(100, 80));
  auto renderer = Renderer::Create(error);
  ASSERT_TRUE(renderer) << error;
  RenderList list;
  list.camera.clearColour = {0, 1, 0, 1};
  renderer->Draw(list, context->DrawableSize());
  context->Finish();
  // Pixel (99, 79) lies outside the first size of 64 by 48, so drawing still confined to that size
  // would miss it.
  EXPECT_TRUE(Near(Screenshot::Capture(context->DrawableSize()).At(99, 79), {0, 255, 0, 255}))
      << "the far corner of the resized target is drawn";
  context->Resize(0, -5);  // ignored
  EXPECT_EQ(context->DrawableSize(), glm::ivec2(100, 80));
}

// The same shaders must build for GL ES 3.0, the phone target.
TEST(GlContext, EsContextBuildsTheRendererAndDraws) {
  std::string error;
  auto context = GlContext::Create(OffscreenOptions(64, 48, GlApi::Es), error);
  ASSERT_TRUE(context) << error;
  PinLoadedGlDriver();
  EXPECT_EQ(context->Api(), GlApi::Es);
  auto renderer = Renderer::Create(error);
  ASSERT_TRUE(renderer) << error;
  RenderList list;
  list.camera = RenderCamera::LookAt({0, 0, -4}, {0, 0, 0}, 60, 64.0f / 48.0f, 0.1f, 50);
  list.Add(MeshKind::Box, "windows_brick", {1, 1, 1, 1}, Place({0, 0, 0}, {3, 3, 3})).emissive = 1;
  list.Add(MeshKind::Sphere, "", {0, 0, 1, 1}, Place({0, 0, 0}, {0.5f, 0.5f, 0.5f}));
  list.AddLine({{{-1, -1, -1}, {1, -1, -1}}, {1, 1, 1, 1}, 0.2f});
  list.AddParticle({{0, 1, -1.6f}, 0.3f, {1, 1, 1, 1}});
  list.AddOverlay({{0, 0, 0, 0.2f}, 0.5f});
  renderer->Draw(list, context->DrawableSize());
  context->Finish();
  const PixelImage frame = Screenshot::Capture(context->DrawableSize());
  EXPECT_FALSE(Near(frame.At(32, 24), {140, 180, 230, 255}, 10)) << "the box covers the clear colour";
  // The sphere, of radius 0.25, sits wholly inside the box and still counts: items are culled by
  // the view, not by what covers them. The line, particle and overlay are not in this number.
  EXPECT_EQ(renderer->LastStats().itemsDrawn, 2);
}

TEST(GlContext, WindowModeUnderTheOffscreenDriverRendersOffscreen) {
  VideoDriverEnv restore;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Unlike OffscreenOptions this does not set offscreen, so the driver variable is what decides.
  GlContextOptions options;
  options.width = 80;
  options.height = 60;
  std::string error;
  auto context = GlContext::Create(options, error);
  ASSERT_TRUE(context) << error;
  PinLoadedGlDriver();
  EXPECT_TRUE(context->IsOffscreen());
  EXPECT_EQ(context->DrawableSize(), glm::ivec2(80, 60));
  EXPECT_FALSE(context->IsFullscreen());
  context->ToggleFullscreen();  // no screen to fill: stays windowed, no harm
  EXPECT_FALSE(context->IsFullscreen());
}

TEST(GlContext, NoUsableVideoGivesAClearErrorAndNoContext) {
  VideoDriverEnv restore;
  setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
  LogSink::SetEcho(false);
  // Emptied so that the last line checked below comes from this Create.
  LogSink::Clear();
  std::string error;
  auto context = GlContext::Create(GlContextOptions{}, error);
  EXPECT_FALSE(context);
  EXPECT_NE(error.find("GlContext: no video available"), std::string::npos) << error;
  ASSERT_FALSE(LogSink::Lines().empty());
  EXPECT_TRUE(LogSink::Lines().back().isError);

  error.clear();
  EXPECT_FALSE(Renderer::Create(error)) << "no context is current";
  EXPECT_NE(error.find("no current GL context"), std::string::npos) << error;
}

}  // namespace
}  // namespace aq
