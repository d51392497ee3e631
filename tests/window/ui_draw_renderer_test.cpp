// The UI's own drawing: flat shapes split from textured pieces, and the whole giving the
// pixels of Dear ImGui's stock OpenGL drawing; convex fills cut for the rasteriser giving the
// pixels of the draw list's own fills.
#include "app/window/ui_draw_renderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <vector>

#include "app/render/gl_context.h"
#include "app/render/image.h"
#include "app/render/screenshot.h"
#include "app/window/gl_driver_pin.h"
#include "app/window/ui_fill.h"
#include "app/window/ui_triangle_runs.h"

namespace aq {
namespace {

ImDrawVert Vertex(float u, float v) { return ImDrawVert{{0, 0}, {u, v}, IM_COL32_WHITE}; }

TEST(UiTriangleRuns, SplitsFlatFromTexturedInDrawOrder) {
  const ImVec2 white{0.5f, 0.5f};
  // Vertices 0..2 on the white texel, 3..5 a glyph's corners.
  const std::vector<ImDrawVert> vertices = {Vertex(0.5f, 0.5f), Vertex(0.5f, 0.5f), Vertex(0.5f, 0.5f),
                                            Vertex(0.1f, 0.1f), Vertex(0.2f, 0.1f), Vertex(0.2f, 0.2f)};
  const std::vector<ImDrawIdx> indices = {0, 1, 2, 0, 2, 1,  // two flat triangles
                                          3, 4, 5,           // a glyph
                                          0, 1, 3,           // one corner off the white texel: textured
                                          2, 1, 0,           // flat again
                                          0, 1, 9,           // an index past the vertices: drawn textured
                                          0, 1};             // a partial triangle: left out
  struct Case {
    const char* what;
    std::uint32_t first, count;
    std::vector<UiTriangleRun> runs;
  };
  const Case cases[] = {
      {"whole list", 0, static_cast<std::uint32_t>(indices.size()),
       {{0, 6, UiRunKind::Flat}, {6, 6, UiRunKind::Textured}, {12, 3, UiRunKind::Flat}, {15, 3, UiRunKind::Textured}}},
      {"a command's slice", 3, 6, {{3, 3, UiRunKind::Flat}, {6, 3, UiRunKind::Textured}}},
      {"count past the end", 15, 100, {{15, 3, UiRunKind::Textured}}},
      {"first past the end", 40, 3, {}},
      {"nothing", 0, 0, {}},
  };
  for (const Case& c : cases) {
    std::vector<UiTriangleRun> runs = {{99, 3, UiRunKind::Flat}};  // runs already there stay
    SplitUiTriangleRuns(vertices, indices, c.first, c.count, white, runs);
    ASSERT_EQ(runs.size(), c.runs.size() + 1) << c.what;
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
      EXPECT_EQ(runs[i + 1].firstIndex, c.runs[i].firstIndex) << c.what << " run " << i;
      EXPECT_EQ(runs[i + 1].indexCount, c.runs[i].indexCount) << c.what << " run " << i;
      EXPECT_EQ(runs[i + 1].kind, c.runs[i].kind) << c.what << " run " << i;
    }
  }
}

// Twice the signed area of the triangle a, b, c.
float Cross(ImVec2 a, ImVec2 b, ImVec2 c) { return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y); }
float Distance(ImVec2 a, ImVec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

TEST(CutConvexPolygon, FillsThePolygonOnceWithFewLongEdges) {
  for (int n : {0, 1, 2, 3, 4, 5, 7, 16, 48, 97, 16385}) {
    std::vector<std::uint16_t> cut = {1, 2, 3};  // what was there goes
    CutConvexPolygon(n, cut);
    if (n < 3 || n > 16384) {  // too long an outline for 16-bit corners
      EXPECT_TRUE(cut.empty()) << n;
      continue;
    }
    ASSERT_EQ(cut.size(), static_cast<std::size_t>(3 * (n - 2))) << n;
    // A regular polygon of radius 100: every triangle turns its way, and their areas add
    // up to its area, so they cover it without overlap.
    std::vector<ImVec2> p;
    for (int i = 0; i < n; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
      p.push_back({100 * std::cos(a), 100 * std::sin(a)});
    }
    double area = 0, edges = 0;
    for (std::size_t t = 0; t < cut.size(); t += 3) {
      ASSERT_LT(std::max({cut[t], cut[t + 1], cut[t + 2]}), n) << n;
      const float twice = Cross(p[cut[t]], p[cut[t + 1]], p[cut[t + 2]]);
      EXPECT_GT(twice, 0) << n << ": triangle " << t / 3 << " is flat or turned round";
      area += twice / 2;
      edges += Distance(p[cut[t]], p[cut[t + 1]]) + Distance(p[cut[t + 1]], p[cut[t + 2]]) +
               Distance(p[cut[t + 2]], p[cut[t]]);
    }
    const double polygon = 0.5 * n * 100 * 100 * std::sin(6.2831853 / n);
    EXPECT_NEAR(area, polygon, polygon * 1e-4) << n;
    // A fan from corner 0 has chords to every other corner; the cut's edges add up to far less.
    double fan = 0;
    for (int i = 2; i < n; ++i) fan += Distance(p[0], p[i - 1]) + Distance(p[i - 1], p[i]) + Distance(p[i], p[0]);
    if (n >= 48) {
      EXPECT_LT(edges, 0.5 * fan) << n;
    }
  }
}

class UiDrawRendererTest : public ::testing::Test {
 protected:
  static constexpr int kW = 320, kH = 200;
  void SetUp() override {
    GlContextOptions o;
    o.offscreen = true;
    o.width = kW;
    o.height = kH;
    std::string error;
    context_ = GlContext::Create(o, error);
    ASSERT_TRUE(context_) << error;
    PinGlDriver();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 330 core"));
    ui_ = UiDrawRenderer::Create(error);
    ASSERT_TRUE(ui_) << error;
  }
  void TearDown() override {
    ui_.reset();
    if (ImGui::GetCurrentContext() != nullptr) {
      ImGui_ImplOpenGL3_Shutdown();
      ImGui::DestroyContext();
    }
    context_.reset();
  }
  // One frame of shapes a HUD uses: round pads, rounded and plain panels, rings, lines,
  // text, half-transparent layers and a piece clipped by its rectangle.
  static void BuildFrame() {
    BuildFrameOf([](ImDrawList* dl) { DrawHud(dl); });
  }
  static void BuildFrameOf(const std::function<void(ImDrawList*)>& shapes) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {static_cast<float>(kW), static_cast<float>(kH)};
    io.DeltaTime = 1.0f / 60;
    ImGui::NewFrame();
    shapes(ImGui::GetBackgroundDrawList());
    ImGui::Render();
  }
  static void DrawHud(ImDrawList* dl) {
    dl->AddCircleFilled({60, 60}, 45, IM_COL32(230, 80, 40, 255), 48);
    dl->AddCircle({60, 60}, 43, IM_COL32(255, 255, 255, 160), 48, 3);
    dl->AddRectFilled({120, 20}, {300, 70}, IM_COL32(40, 160, 70, 200), 12);
    dl->AddRectFilled({120, 20}, {300, 42}, IM_COL32(255, 255, 255, 46), 12, ImDrawFlags_RoundCornersTop);
    dl->AddRect({120, 20}, {300, 70}, IM_COL32(20, 80, 30, 255), 12, 0, 2);
    dl->AddText({130, 30}, IM_COL32(255, 255, 255, 255), "POWER 1:55");
    dl->AddLine({10, 180}, {310, 120}, IM_COL32(250, 220, 60, 255), 4);
    dl->PushClipRect({150, 100}, {220, 160});
    dl->AddCircleFilled({200, 140}, 40, IM_COL32(60, 60, 200, 128), 40);
    dl->PopClipRect();
  }
  PixelImage Draw(bool stock) {
    context_->BindTarget();
    glViewport(0, 0, kW, kH);
    glClearColor(0.2f, 0.3f, 0.4f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (stock) {
      ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    } else {
      ui_->Render(*ImGui::GetDrawData(), ImGui::GetIO().Fonts->TexUvWhitePixel);
    }
    context_->Finish();
    return Screenshot::Capture({kW, kH});
  }
  // The largest difference of a colour channel between two drawings.
  static int WorstDifference(const PixelImage& a, const PixelImage& b, int& differing) {
    int worst = 0;
    differing = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const Rgba8 p = a.At(x, y), q = b.At(x, y);
        const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        if (d > 0) ++differing;
        worst = std::max(worst, d);
      }
    }
    return worst;
  }
  std::unique_ptr<GlContext> context_;
  std::unique_ptr<UiDrawRenderer> ui_;
};

// Whether any of the triangles (three corners each) holds the point.
bool Covered(const std::vector<glm::vec2>& corners, glm::vec2 p) {
  const auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 q) {
    return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
  };
  for (std::size_t k = 0; k + 2 < corners.size(); k += 3) {
    const float s0 = side(corners[k], corners[k + 1], p), s1 = side(corners[k + 1], corners[k + 2], p),
                s2 = side(corners[k + 2], corners[k], p);
    if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
  }
  return false;
}

TEST_F(UiDrawRendererTest, OnlySolidFlatShapesOverTheWholeDisplayHideTheScene) {
  BuildFrameOf([](ImDrawList* dl) {
    FillRect(dl, {20, 20}, {60, 50}, IM_COL32(200, 30, 30, 255));
    FillCircle(dl, {120, 60}, 30, IM_COL32(230, 80, 40, 255), 48);  // its soft rim stays out
    FillRect(dl, {150, 20}, {200, 50}, IM_COL32(40, 160, 70, 200));  // see-through
    dl->AddText({220, 20}, IM_COL32_WHITE, "POWER");                  // glyphs sample the atlas
    dl->PushClipRect({20, 100}, {100, 180});
    FillRect(dl, {20, 100}, {100, 180}, IM_COL32(20, 20, 20, 255));  // clipped: left out
    dl->PopClipRect();
  });
  const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
  std::vector<glm::vec2> corners = {{1, 2}};  // replaced
  CollectOpaqueUiTriangles(*ImGui::GetDrawData(), white, corners);
  ASSERT_EQ(corners.size() % 3, 0u);
  struct Point {
    const char* what;
    glm::vec2 at;
    bool covered;
  };
  const Point points[] = {
      {"solid rectangle", {40, 35}, true},
      {"the rectangle's corner", {20.5f, 49.5f}, true},
      {"solid circle", {120, 60}, true},
      {"inside the circle's rim", {120, 32}, true},
      {"outside the circle's rim", {120, 29}, false},
      {"see-through rectangle", {175, 35}, false},
      {"text", {235, 30}, false},
      {"clipped rectangle", {60, 140}, false},
      {"nothing drawn", {300, 190}, false},
  };
  for (const Point& p : points) EXPECT_EQ(Covered(corners, p.at), p.covered) << p.what;

  ImDrawData& data = *ImGui::GetDrawData();
  data.FramebufferScale = {2, 2};  // a display of twice the pixels
  CollectOpaqueUiTriangles(data, white, corners);
  EXPECT_TRUE(Covered(corners, {100, 60})) << "the solid rectangle in framebuffer pixels";
  EXPECT_FALSE(Covered(corners, {40, 35})) << "its top left corner has moved to 40,40";
}

TEST_F(UiDrawRendererTest, SamePixelsAsTheStockDrawing) {
  BuildFrame();
  const PixelImage stock = Draw(true);
  const PixelImage own = Draw(false);
  EXPECT_GT(ui_->LastStats().flatTriangles, 0);
  EXPECT_GT(ui_->LastStats().texturedTriangles, 0) << "the text and the thin line samples the atlas";
  int differing = 0;
  EXPECT_LE(WorstDifference(stock, own, differing), 1) << differing << " pixels differ";
  // The drawing covered something: the pad's centre is its colour, outside the clip the sky.
  EXPECT_NEAR(own.At(60, 60).r, 230, 2);
  EXPECT_NEAR(own.At(200, 175).b, 102, 2) << "the clipped circle stays inside its rectangle";
}

TEST_F(UiDrawRendererTest, CutFillsLookLikeTheDrawListsOwn) {
  // Pads, panels, a top band, a pie slice and a small polygon, half-transparent over each other.
  const auto pie = [](ImDrawList* dl) {
    dl->PathLineTo({250, 140});
    dl->PathArcTo({250, 140}, 50, -1.5708f, 2.5f, 40);
  };
  const ImVec2 kite[] = {{20, 150}, {60, 120}, {90, 160}, {50, 190}};
  BuildFrameOf([&](ImDrawList* dl) {
    dl->AddCircleFilled({60, 60}, 45, IM_COL32(230, 80, 40, 255), 48);
    dl->AddCircleFilled({90, 80}, 30, IM_COL32(255, 255, 255, 90), 40);
    dl->AddRectFilled({120, 20}, {300, 70}, IM_COL32(40, 160, 70, 200), 12);
    dl->AddRectFilled({120, 20}, {300, 42}, IM_COL32(255, 255, 255, 46), 12, ImDrawFlags_RoundCornersTop);
    dl->AddRectFilled({130, 80}, {180, 110}, IM_COL32(200, 30, 30, 255));
    pie(dl);
    dl->PathFillConvex(IM_COL32(250, 220, 60, 220));
    dl->AddConvexPolyFilled(kite, 4, IM_COL32(20, 20, 20, 180));
  });
  const PixelImage stock = Draw(false);
  BuildFrameOf([&](ImDrawList* dl) {
    FillCircle(dl, {60, 60}, 45, IM_COL32(230, 80, 40, 255), 48);
    FillCircle(dl, {90, 80}, 30, IM_COL32(255, 255, 255, 90), 40);
    FillRect(dl, {120, 20}, {300, 70}, IM_COL32(40, 160, 70, 200), 12);
    FillRect(dl, {120, 20}, {300, 42}, IM_COL32(255, 255, 255, 46), 12, ImDrawFlags_RoundCornersTop);
    FillRect(dl, {130, 80}, {180, 110}, IM_COL32(200, 30, 30, 255));
    pie(dl);
    FillPath(dl, IM_COL32(250, 220, 60, 220));
    FillConvex(dl, kite, IM_COL32(20, 20, 20, 180));
    FillCircle(dl, {10, 10}, 0, IM_COL32_WHITE, 12);     // nothing to fill
    FillConvex(dl, {kite, 2}, IM_COL32_WHITE);            // nor here
    FillCircle(dl, {10, 10}, 8, IM_COL32(0, 0, 0, 0), 12);  // nor anything to see
  });
  const PixelImage cut = Draw(false);
  int differing = 0;
  // Blends of the same pixels in another order of triangles may round a step apart.
  EXPECT_LE(WorstDifference(stock, cut, differing), 2) << differing << " pixels differ";
  EXPECT_NEAR(cut.At(60, 60).r, 230, 2);
  EXPECT_NEAR(cut.At(250, 120).g, 200, 3) << "the pie slice is filled";
}

}  // namespace
}  // namespace aq
