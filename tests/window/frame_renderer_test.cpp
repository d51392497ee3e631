// A whole frame as the window draws it: a box where the camera looks and a UI button
// where its rectangle says, read back from an offscreen target.
#include <epoxy/gl.h>

#include "app/render/gl_context.h"
#include "app/render/image.h"
#include "app/render/screenshot.h"
#include "app/window/frame_renderer.h"
#include "app/window/gl_driver_pin.h"
#include "platform/core/screen.h"
#include "platform/graphics/camera.h"
#include "platform/packages/wheel/wheel_of_fortune.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// The same size as the canvases' referenceResolution, so one canvas unit is one pixel and the
// rectangles in the scenes can be read as pixel positions.
constexpr int kW = 320, kH = 240;

// Each test writes a scene, starts the engine on it and reads single pixels of the drawn frame.
// The engine belongs to the base fixture, the GL context and the renderer to this one.
class FrameRendererTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GlContextOptions o;
    o.offscreen = true;
    o.width = kW;
    o.height = kH;
    // The context comes first because the driver pin and the renderer are set up on it. A failure
    // here ends SetUp with the text from error_.
    context_ = GlContext::Create(o, error_);
    ASSERT_TRUE(context_) << error_;
    PinGlDriver();
    frame_ = FrameRenderer::Create(*context_, error_);
    ASSERT_TRUE(frame_) << error_;
    Screen::SetSize(kW, kH);
  }
  // Undoes the set-up in reverse: the renderer and the engine go while the GL context still
  // exists. The base TearDown then finds no engine left to reset and removes the asset folder.
  void TearDown() override {
    frame_.reset();
    engine_.reset();
    context_.reset();
    EngineFixture::TearDown();
  }
  // Draws the world as it stands without advancing the engine, so two captures differ only by what
  // the test changed or the renderer itself settled. Finish comes before the pixels are read back.
  PixelImage DrawAndCapture() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);  // Draw binds the context's target itself
    frame_->Draw(world(), {kW, kH}, 1.0f / 60);
    context_->Finish();
    return Screenshot::Capture({kW, kH});
  }
  // Compares each channel by itself and ignores alpha. Sky checks mostly pass a tolerance of 40,
  // as the background need not come out as the exact colour.
  static bool Near(Rgba8 p, int r, int g, int b, int tol = 12) {
    return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
  }
  std::string error_;
  std::unique_ptr<GlContext> context_;
  std::unique_ptr<FrameRenderer> frame_;
};

// A red box where the camera looks, on blue sky, and a green button at 10..90 x 10..50.
constexpr const char* kBoxAndButton = R"([
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -5]},
     "components": [{"type": "Camera", "backgroundColor": [0, 0, 1, 1], "farClipPlane": 5000}]},
    {"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "Box", "color": [1, 0, 0, 1], "emissive": 1}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [320, 240]}], "children": [
      {"name": "Play", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
         "anchoredPosition": [10, -10], "sizeDelta": [80, 40]},
        {"type": "Image", "color": [0, 1, 0, 1]}, {"type": "Button"}]}]}
  ])";

TEST_F(FrameRendererTest, BoxInViewAndButtonAtItsRect) {
  WriteScene("Frame", kBoxAndButton);
  StartEngine();
  ASSERT_TRUE(engine().Start("Frame"));
  PixelImage img = DrawAndCapture();
  // The camera stands at z -5 in line with the box at the origin, so the box covers the middle of
  // the picture.
  Rgba8 centre = img.At(kW / 2, kH / 2);
  EXPECT_TRUE(Near(centre, 255, 0, 0)) << int(centre.r) << "," << int(centre.g) << "," << int(centre.b);
  // This is the button's centre: 10 + 80 / 2 = 50 across and 10 + 40 / 2 = 30 down, as image rows
  // count from the top.
  Rgba8 button = img.At(50, 30);  // inside 10..90 x 10..50 from the top-left
  EXPECT_TRUE(Near(button, 0, 255, 0)) << int(button.r) << "," << int(button.g) << "," << int(button.b);
  Rgba8 corner = img.At(kW - 3, kH - 3);
  EXPECT_TRUE(Near(corner, 0, 0, 255, 40)) << int(corner.r) << "," << int(corner.g) << "," << int(corner.b);
  // The same row as the button, but 10 pixels to the right of its edge at 90.
  Rgba8 outside = img.At(100, 30);
  EXPECT_FALSE(Near(outside, 0, 255, 0)) << "the button stays inside its rectangle";
}

TEST_F(FrameRendererTest, RenderScaleShrinksTheSceneButNotTheUi) {
  WriteScene("Frame", kBoxAndButton);
  StartEngine();
  ASSERT_TRUE(engine().Start("Frame"));
  frame_->SetRenderScale(0.5f);
  PixelImage img = DrawAndCapture();
  // A smaller scene that was not stretched back over the frame would miss the centre or the far
  // corner.
  EXPECT_TRUE(Near(img.At(kW / 2, kH / 2), 255, 0, 0)) << "the scene still fills the frame";
  EXPECT_TRUE(Near(img.At(kW - 3, kH - 3), 0, 0, 255, 40));
  // The button's edge stays one pixel sharp: drawn at full size over the scaled scene.
  EXPECT_TRUE(Near(img.At(10, 30), 0, 255, 0)) << "first column inside the button";
  // Columns 9 and 10 lie on either side of the button's left edge. Had the UI been scaled with the
  // scene, the two colours would run into each other here.
  EXPECT_TRUE(Near(img.At(9, 30), 0, 0, 255, 40)) << "last column outside it";
  frame_->SetRenderScale(1.0f);
  EXPECT_TRUE(Near(DrawAndCapture().At(kW / 2, kH / 2), 255, 0, 0)) << "back at full size";
}

TEST_F(FrameRendererTest, DeveloperOverlayDrawsOverTheScene) {
  WriteScene("Empty", R"([{"name": "Main Camera", "tag": "MainCamera",
    "components": [{"type": "Camera", "backgroundColor": [0, 0, 1, 1]}]}])");
  StartEngine();
  ASSERT_TRUE(engine().Start("Empty"));
  // The same pixel is read before and after the toggle. The sky is all there is to see at first,
  // so any clear change comes from the overlay.
  Rgba8 before = DrawAndCapture().At(60, 60);
  frame_->Overlay().Toggle();
  DrawAndCapture();  // the overlay's windows settle their size in the first frame
  Rgba8 after = DrawAndCapture().At(60, 60);
  EXPECT_TRUE(Near(before, 0, 0, 255, 40));
  EXPECT_FALSE(Near(after, 0, 0, 255, 40)) << "the overlay's window covers the corner";
}

TEST_F(FrameRendererTest, RadarMarkerIsDrawnOverItsTarget) {
  WriteScene("Radar", R"([
    {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -5]},
     "components": [{"type": "Camera", "backgroundColor": [0, 0, 1, 1]}]},
    {"name": "Crate", "tag": "Target", "transform": {"position": [2, 1, 5]}},
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [320, 240]}], "children": [
      {"name": "Radar", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "UIRadarV3", "m_Tag": "Target", "m_Sprite": "reticle", "m_Color": [0, 1, 0, 1],
         "m_BaseSize": [60, 60], "m_FarScale": 1, "m_MaxAlpha": 1}]}]}
  ])");
  StartEngine();
  ASSERT_TRUE(engine().Start("Radar"));
  Frames(2);
  // The crate is 10 units ahead of the camera, 2 to the right and 1 up, so its marker belongs
  // right of and above the centre. It has no mesh, so green at that point can only come from the
  // marker.
  Vector3 p = Camera::main()->WorldToScreenPoint({2, 1, 5});
  // Screen points count y from the bottom but image rows from the top: with a height of 240, y 150
  // becomes row 239 - 150 = 89.
  int x = static_cast<int>(p.x), y = kH - 1 - static_cast<int>(p.y);
  PixelImage img = DrawAndCapture();
  Rgba8 dot = img.At(x, y);
  EXPECT_TRUE(Near(dot, 0, 255, 0, 40)) << "marker centre at " << x << "," << y << ": " << int(dot.r) << ","
                                         << int(dot.g) << "," << int(dot.b);
  // Near the top left corner, well away from the marker, which shows that the full-screen radar
  // rectangle is not filled.
  Rgba8 away = img.At(20, 20);
  EXPECT_TRUE(Near(away, 0, 0, 255, 40)) << "the rest of the screen shows the sky";
}

TEST_F(FrameRendererTest, WheelOfFortuneTurnsWithItsAngle) {
  WriteScene("Wheel", R"([
    {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": [0, 0, 0, 1]}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [320, 240]}], "children": [
      {"name": "Wheel", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 200]},
        {"type": "WheelOfFortune", "spinDuration": 2, "pieces": [
          {"Label": " ", "Amount": 1, "color": [1, 0, 0, 1]}, {"Label": " ", "Amount": 2, "color": [0, 0, 1, 1]}]}]}]}
  ])");
  StartEngine();
  ASSERT_TRUE(engine().Start("Wheel"));
  auto* wheel = world().FindObjectOfType<WheelOfFortune>();
  ASSERT_NE(wheel, nullptr);
  // Piece 0 covers the half clockwise from the top (the right), piece 1 the left.
  const int y = kH / 2 + 30, right = kW / 2 + 60, left = kW / 2 - 60;
  PixelImage img = DrawAndCapture();
  EXPECT_TRUE(Near(img.At(right, y), 255, 0, 0)) << "piece 0 on the right";
  EXPECT_TRUE(Near(img.At(left, y), 0, 0, 255)) << "piece 1 on the left";
  // The angle is in degrees. With two equal pieces of 180 each, half a turn swaps their sides
  // exactly, and the drawing follows without an engine frame.
  wheel->angle = 180;
  img = DrawAndCapture();
  EXPECT_TRUE(Near(img.At(right, y), 0, 0, 255)) << "half a turn later piece 1 is on the right";
  EXPECT_TRUE(Near(img.At(left, y), 255, 0, 0));
  // A spin moves the drawing frame by frame.
  ASSERT_TRUE(wheel->Spin());
  // The two readings are taken 10 and 20 frames into the spin, at about 0.17 and 0.33 s, well
  // within its 2 s, so the wheel is still turning at both.
  Frames(10);
  const float turned = wheel->angle;
  Frames(10);
  EXPECT_NE(wheel->angle, turned);
}

}  // namespace
}  // namespace aq::test
