#include "app/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "app/render/mesh_generator.h"
#include "app/render/texture_library.h"
#include "offscreen_fixture.h"

namespace aq {
namespace {

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST_F(OffscreenRender, BoxInViewShowsItsColourAndCornersShowTheClearColour) {
  const Color clear{0.1f, 0.2f, 0.3f, 1};
  const Color orange{0.9f, 0.5f, 0.1f, 1};
  RenderList list = UnlitScene(clear);
  list.Add(MeshKind::Box, "", orange, Place({0, 0, 0}));
  const PixelImage frame = Render(list);
  ASSERT_EQ(frame.Width(), kWidth);
  EXPECT_TRUE(Near(Centre(frame), ToRgba8(orange)));
  for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
    EXPECT_TRUE(Near(frame.At(x, y), ToRgba8(clear), 1)) << "corner " << x << "," << y;
}

// Winding and culling: each primitive shows its outside from every side, never its inside.
TEST_F(OffscreenRender, EveryMeshShowsItsOutsideFromEverySide) {
  const Vector3 sides[] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0.6f, 0.5f, -0.6f}};
  for (MeshKind mesh : {MeshKind::Box, MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder, MeshKind::Plane}) {
    for (const Vector3& side : sides) {
      if (mesh == MeshKind::Plane && side.y <= 0) continue;  // a plane has only its top
      RenderList list = UnlitScene();
      list.camera = RenderCamera::LookAt(side * 5.0f, {0, 0, 0}, 60.0f, float(kWidth) / kHeight, 0.1f, 100.0f);
      list.Add(mesh, "", kGreen, Place({0, 0, 0})).emissive = 1;
      EXPECT_TRUE(Near(Centre(Render(list)), ToRgba8(kGreen)))
          << MeshKindName(mesh) << " seen from " << side.x << "," << side.y << "," << side.z;
    }
  }
}

TEST_F(OffscreenRender, MirroredItemsStillShowTheirOutside) {
  RenderList list = UnlitScene();
  list.Add(MeshKind::Box, "", kGreen, Place({0, 0, 0}, {-1, 1, 1})).emissive = 1;
  EXPECT_TRUE(Near(Centre(Render(list)), ToRgba8(kGreen)));
}

TEST_F(OffscreenRender, DirectionalLightBrightensTheSideItFallsOn) {
  RenderList list = UnlitScene();
  list.light.ambient = {0.1f, 0.1f, 0.1f, 1};
  list.light.intensity = 1;
  list.light.colour = {1, 1, 1, 1};
  list.light.direction = {1, 0, 0};  // travels towards +X, so it comes from the left of the screen
  const Color grey{0.8f, 0.8f, 0.8f, 1};
  list.Add(MeshKind::Sphere, "", grey, Place({0, 0, 0}, {3, 3, 3}));
  const PixelImage frame = Render(list);
  const Rgba8 left = frame.At(kWidth / 2 - 25, kHeight / 2), right = frame.At(kWidth / 2 + 25, kHeight / 2);
  EXPECT_GT(left.r, 120) << left;
  EXPECT_TRUE(Near(right, ToRgba8({0.08f, 0.08f, 0.08f, 1}), 4)) << "only ambient on the far side";
}

TEST_F(OffscreenRender, OverlaysTintTheFrameInTheOrderAdded) {
  RenderList list = UnlitScene(kRed);
  list.AddOverlay({{0, 0, 1, 0.5f}, 0});
  PixelImage frame = Render(list);
  for (auto [x, y] : {std::pair{kWidth / 2, kHeight / 2}, {0, 0}, {kWidth - 1, kHeight - 1}})
    EXPECT_TRUE(Near(frame.At(x, y), {128, 0, 128, 255})) << x << "," << y;

  list.Clear();
  list.AddOverlay({{0, 0, 0, 0.5f}, 0});  // a fader to black, then a white flash over it
  list.AddOverlay({{1, 1, 1, 0.5f}, 0});
  EXPECT_TRUE(Near(Centre(Render(list)), {191, 128, 128, 255}));

  list.Clear();
  list.AddOverlay({{0, 0, 1, 1}, 1});  // vignette: edges tinted, centre left clear
  frame = Render(list);
  EXPECT_TRUE(Near(Centre(frame), ToRgba8(kRed), 8));
  EXPECT_GT(frame.At(0, 0).b, 200);
}

TEST_F(OffscreenRender, InstancesKeepTheirOwnColourAndPlaceAcrossBatches) {
  RenderList list = UnlitScene();
  const MeshKind meshes[] = {MeshKind::Box, MeshKind::Sphere, MeshKind::Cylinder};
  std::vector<std::pair<Vector3, Color>> placed;
  for (int i = 0; i < 9; ++i) {
    const Vector3 at{(i % 3 - 1) * 1.6f, (i / 3 - 1) * 1.2f, 0};
    const Color colour{0.1f + 0.1f * i, i % 2 ? 0.9f : 0.2f, 1.0f - 0.1f * i, 1};
    // Interleaved meshes, so the renderer has to regroup them into batches.
    list.Add(meshes[i % 3], "", colour, Place(at, {0.6f, 0.6f, 0.6f})).emissive = 1;
    placed.emplace_back(at, colour);
  }
  const PixelImage frame = Render(list);
  for (const auto& [at, colour] : placed) {
    const glm::ivec2 p = PixelOf(list, at);
    EXPECT_TRUE(Near(frame.At(p.x, p.y), ToRgba8(colour))) << "item at " << at.x << "," << at.y;
  }
  // One batch per mesh, the boxes' split by the faces they turn to the camera: the left
  // box shows its right side, the right box its left side, the middle one neither.
  EXPECT_EQ(renderer_->LastStats().opaqueBatches, 5);
  EXPECT_EQ(renderer_->LastStats().drawCalls, 5);
}

TEST_F(OffscreenRender, ThousandsOfItemsShareAFewInstancedDrawCalls) {
  RenderList list = UnlitScene();
  list.camera = RenderCamera::LookAt({0, 80, -80}, {0, 0, 40}, 60.0f, float(kWidth) / kHeight, 0.5f, 500.0f);
  for (int i = 0; i < 5000; ++i) {
    const Vector3 at{(i % 100 - 50) * 1.5f, 0.5f, (i / 100) * 1.5f};
    list.Add(MeshKind::Box, i % 2 ? "concrete" : "windows_office", {1, 1, 1, 1}, Place(at));
  }
  (void)Render(list);
  const RenderStats& stats = renderer_->LastStats();
  EXPECT_EQ(stats.itemsDrawn + stats.itemsCulled, 5000);
  EXPECT_GT(stats.itemsDrawn, 4000);
  // Per texture at most three face sets: top and front with the left side, the right side
  // or neither (the column straight ahead).
  EXPECT_LE(stats.opaqueBatches, 6);
  EXPECT_EQ(stats.drawCalls, stats.opaqueBatches);
  // Three faces of two triangles at most for every box drawn, not all six.
  EXPECT_LE(stats.meshTriangles, 6 * stats.itemsDrawn);
}

// A round item is divided the more finely the larger its curves are on screen: at 5 units, a
// sphere of scale 1 is about 10 pixels in radius here. A thin pole is as round as its width.
TEST_F(OffscreenRender, RoundItemsTakeTheDetailOfTheirSizeOnScreen) {
  const struct {
    MeshKind mesh;
    Vector3 scale;
    MeshDetail detail;
  } cases[] = {
      {MeshKind::Sphere, {8, 8, 8}, MeshDetail::Full},
      {MeshKind::Sphere, {3, 3, 3}, MeshDetail::Medium},
      {MeshKind::Sphere, {1.6f, 1.6f, 1.6f}, MeshDetail::Low},
      {MeshKind::Sphere, {1, 1, 1}, MeshDetail::Tiny},
      {MeshKind::Sphere, {0.2f, 0.2f, 0.2f}, MeshDetail::Speck},
      {MeshKind::Capsule, {1, 1, 1}, MeshDetail::Tiny},          // its round ends are half a unit across
      {MeshKind::Capsule, {0.4f, 1.6f, 0.4f}, MeshDetail::Low},  // ends stretched along its length
      {MeshKind::Cylinder, {0.2f, 3, 0.2f}, MeshDetail::Speck},  // a pole: round only about its axis
  };
  for (const auto& c : cases) {
    RenderList list = UnlitScene();
    list.Add(c.mesh, "", kGreen, Place({0, 0, 0}, c.scale));
    (void)Render(list);
    const auto triangles = static_cast<int>(MeshGenerator::Build(c.mesh, c.detail).indices.size() / 3);
    EXPECT_EQ(renderer_->LastStats().meshTriangles, triangles)
        << MeshKindName(c.mesh) << " scaled " << c.scale.x << "x" << c.scale.y << "x" << c.scale.z;
  }
}

TEST_F(OffscreenRender, ItemsOutsideTheViewAreCulledAndOnlyThose) {
  RenderList list = UnlitScene();
  list.Add(MeshKind::Box, "", kRed, Place({0, 0, -10}));    // behind the camera
  list.Add(MeshKind::Box, "", kRed, Place({-100, 0, 5}));   // far off to the left
  list.Add(MeshKind::Box, "", kGreen, Place({0, 0, 0}));    // in view
  list.Add(MeshKind::Box, "", kBlue, Place({0, 0, -12}, {30, 30, 10}));  // centre behind, body reaching into view
  (void)Render(list);
  EXPECT_EQ(renderer_->LastStats().itemsCulled, 2);
  EXPECT_EQ(renderer_->LastStats().itemsDrawn, 2);

  // A box around the camera turns no face to it: nothing of it is drawn.
  list.Add(MeshKind::Box, "", kRed, Place({0, 0, -5}, {2, 2, 2}));
  EXPECT_TRUE(Near(Centre(Render(list)), ToRgba8(kGreen)));
  EXPECT_EQ(renderer_->LastStats().itemsCulled, 3);
  EXPECT_EQ(renderer_->LastStats().itemsDrawn, 2);
}

TEST_F(OffscreenRender, BlendedItemsDrawOverOpaqueOnesAndHideBehindThem) {
  RenderList list = UnlitScene();
  // Added first, drawn last: a half-transparent blue pane in front of an opaque red box.
  list.Add(MeshKind::Box, "", {0, 0, 1, 0.5f}, Place({0, 0, -1}, {1, 1, 0.05f})).emissive = 1;
  list.Add(MeshKind::Box, "", kRed, Place({0, 0, 0})).emissive = 1;
  EXPECT_TRUE(Near(Centre(Render(list)), {128, 0, 128, 255}));

  list.Clear();
  list.Add(MeshKind::Box, "", kRed, Place({0, 0, 0})).emissive = 1;
  list.Add(MeshKind::Box, "", {0, 1, 0, 0.5f}, Place({0, 0, 2}, {3, 3, 0.05f})).emissive = 1;
  EXPECT_TRUE(Near(Centre(Render(list)), ToRgba8(kRed))) << "a pane behind the box is hidden by it";
}

TEST_F(OffscreenRender, TextureAlphaDecidesWhereTheItemColourTints) {
  PixelImage mask(64, 64, {255, 255, 255, 255});
  for (int y = 0; y < 64; ++y)
    for (int x = 32; x < 64; ++x) mask.Set(x, y, {255, 255, 255, 0});
  renderer_->Textures().Add("test_half_mask", mask);
  RenderList list = UnlitScene();
  list.Add(MeshKind::Box, "test_half_mask", kGreen, Place({0, 0, 0}, {4, 4, 0.1f})).emissive = 1;
  const PixelImage frame = Render(list);
  // u runs to the viewer's right across the face, so the masked (tinted) half is on the left.
  EXPECT_TRUE(Near(frame.At(kWidth / 2 - 12, kHeight / 2), ToRgba8(kGreen)));
  EXPECT_TRUE(Near(frame.At(kWidth / 2 + 12, kHeight / 2), {255, 255, 255, 255}));
}

TEST_F(OffscreenRender, FogTakesDistantItemsToTheFogColour) {
  RenderList list = UnlitScene();
  list.Add(MeshKind::Box, "", kRed, Place({0, 0, 25}, {8, 8, 1}));
  const Color fogColour{0.9f, 0.9f, 0.95f, 1};
  list.fog = {fogColour, 0, 0};  // end <= start: off
  EXPECT_TRUE(Near(Centre(Render(list)), ToRgba8(kRed)));
  list.fog = {fogColour, 2, 20};
  EXPECT_TRUE(Near(Centre(Render(list)), ToRgba8(fogColour)));
  list.fog = {fogColour, 20, 40};  // about 30 m away: halfway
  const Rgba8 half = Centre(Render(list));
  EXPECT_NEAR(half.g, 0.9f * 255 * 0.5f, 30) << half;
}

// One long ground quad, its near corners before the fog and its far ones past it: along it
// the fog still follows the depth of each point, not a blend of its corners' fog.
TEST_F(OffscreenRender, FogFollowsDepthAcrossALargeFace) {
  RenderList list = UnlitScene();
  list.camera = RenderCamera::LookAt({0, 25, -5}, {0, 0, 30}, 60.0f, float(kWidth) / kHeight, 0.3f, 200.0f);
  list.Add(MeshKind::Plane, "", kRed, Place({0, 0, 60}, {40, 1, 140})).emissive = 1;
  list.fog = {{0, 0, 1, 1}, 30, 50};
  const PixelImage frame = Render(list);
  for (const float z : {18.0f, 26.0f, 34.0f}) {
    const Vector3 point{0, 0, z};
    const float depth = (list.camera.view * glm::vec4(point, 1)).z;
    const glm::ivec2 at = PixelOf(list, point);
    const float fog = std::clamp((depth - 30) / 20, 0.0f, 1.0f);
    const Rgba8 seen = frame.At(at.x, at.y);
    EXPECT_NEAR(seen.r, 255 * (1 - fog), 12) << "depth " << depth << ": " << seen;
    EXPECT_NEAR(seen.b, 255 * fog, 12) << "depth " << depth << ": " << seen;
    EXPECT_GT(fog, 0.1f) << "the point is in the fog's ramp";
    EXPECT_LT(fog, 0.9f) << "the point is in the fog's ramp";
  }
}

// A long block whose middle lies before the fog's start and whose far end lies past it: the
// fog shows on its far part, and nothing of it on the near part.
TEST_F(OffscreenRender, FogReachesThePartsOfAnItemPastItsStart) {
  RenderList list = UnlitScene();
  list.camera = RenderCamera::LookAt({0, 12, -5}, {0, 0, 20}, 60.0f, float(kWidth) / kHeight, 0.3f, 200.0f);
  list.Add(MeshKind::Box, "", kRed, Place({0, 0, 20}, {4, 1, 40})).emissive = 1;
  list.fog = {{0, 0, 1, 1}, 30, 50};
  ASSERT_LT((list.camera.view * glm::vec4(0, 0, 20, 1)).z, 30) << "the block's middle is before the fog";
  const PixelImage frame = Render(list);
  for (const float z : {2.0f, 38.0f}) {
    const Vector3 point{0, 0.5f, z};  // on the block's top
    const float fog = std::clamp(((list.camera.view * glm::vec4(point, 1)).z - 30) / 20, 0.0f, 1.0f);
    const glm::ivec2 at = PixelOf(list, point);
    const Rgba8 seen = frame.At(at.x, at.y);
    EXPECT_NEAR(seen.r, 255 * (1 - fog), 12) << "z " << z << ": " << seen;
    EXPECT_NEAR(seen.b, 255 * fog, 12) << "z " << z << ": " << seen;
  }
}

TEST_F(OffscreenRender, LineStripsAndParticlesShowTheirColour) {
  RenderList list = UnlitScene();
  const Color yellow{1, 1, 0, 1};
  list.AddLine({{{-3, -0.5f, 0}, {0, 0, 0}, {3, -0.5f, 0}}, yellow, 0.3f});
  PixelImage frame = Render(list);
  EXPECT_TRUE(Near(Centre(frame), ToRgba8(yellow)));
  EXPECT_TRUE(Near(frame.At(kWidth / 2, kHeight / 2 - 20), {26, 51, 77, 255}, 1)) << "the ribbon is only as wide as asked";

  list.Clear();
  const Color magenta{1, 0, 1, 1};
  list.AddParticle({{0, 1, 0}, 0.8f, magenta});
  frame = Render(list);
  const glm::ivec2 at = PixelOf(list, {0, 1, 0});
  EXPECT_TRUE(Near(frame.At(at.x, at.y), ToRgba8(magenta)));
  EXPECT_TRUE(Near(frame.At(at.x + 12, at.y), {26, 51, 77, 255}, 1)) << "round, soft and small";
  EXPECT_EQ(renderer_->LastStats().particles, 1);
}

TEST_F(OffscreenRender, ViewportLimitsClearingAndDrawing) {
  RenderList list = UnlitScene(kRed);
  (void)Render(list);
  list.camera.viewport = {0, 0, kWidth / 2, kHeight};
  list.camera.clearColour = kBlue;
  const PixelImage frame = Render(list);
  EXPECT_TRUE(Near(frame.At(10, kHeight / 2), ToRgba8(kBlue)));
  EXPECT_TRUE(Near(frame.At(kWidth - 10, kHeight / 2), ToRgba8(kRed))) << "outside the viewport stays as it was";
}

// Occluders are in target pixels from the top left, whatever part of the target the camera
// draws into; the scene shows round them and nowhere under them.
TEST_F(OffscreenRender, NothingOfTheSceneIsDrawnUnderScreenOccluders) {
  const Color clear{0.1f, 0.2f, 0.3f, 1};
  for (const Viewport vp : {Viewport{0, 0, kWidth, kHeight}, Viewport{kWidth / 2, 0, kWidth / 2, kHeight / 2}}) {
    RenderList list = UnlitScene(clear);
    list.camera.viewport = vp;
    list.Add(MeshKind::Box, "", kGreen, Place({0, 0, 0}, {40, 40, 1})).emissive = 1;  // fills the view
    list.AddParticle({{0, 0, -1}, 40, kRed});
    // A 20-pixel square 10 pixels in from the viewport's top left corner, and a stray corner.
    const glm::vec2 at(vp.x + 10, kHeight - (vp.y + vp.height) + 10);
    list.screenOccluders = {at, at + glm::vec2(20, 0), at + glm::vec2(20, 20), at, at + glm::vec2(20, 20),
                            at + glm::vec2(0, 20), {1, 1}};
    const PixelImage frame = Render(list);
    const std::string where = "viewport at " + std::to_string(vp.x) + "," + std::to_string(vp.y);
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    EXPECT_TRUE(Near(frame.At(x + 10, y + 10), ToRgba8(clear), 1)) << where;
    EXPECT_TRUE(Near(frame.At(x + 1, y + 18), ToRgba8(clear), 1)) << where;
    EXPECT_FALSE(Near(frame.At(x + 30, y + 10), ToRgba8(clear), 1)) << where << ": beside the square the scene shows";
    EXPECT_EQ(renderer_->LastStats().occluderTriangles, 2) << where;
  }
}

TEST_F(OffscreenRender, BrokenInputsAreSkippedWithoutHarmingTheRest) {
  LogSink::Clear();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  RenderList list = UnlitScene();
  list.Add(MeshKind::Box, "", kRed, Place({nan, 0, 0}));
  list.Add(static_cast<MeshKind>(99), "", kGreen, Place({0, 0, 0})).emissive = 1;  // drawn as a box
  list.Add(MeshKind::Box, "no_such_texture", kRed, Place({2, 0, 0}));
  list.Add(MeshKind::Box, "", kRed, Place({-2, 0, 0})).textureSlot = 500;
  list.AddLine({{{0, 0, 0}}, kRed, 1});                       // one point: no line
  list.AddLine({{{nan, 0, 0}, {1, 1, 0}}, kRed, 1});
  list.AddLine({{{0, 0, 0}, {1, 1, 0}}, kRed, nan});
  list.AddParticle({{0, 0, 0}, nan, kRed});
  list.AddParticle({{0, 0, 0}, -1, kRed});
  EXPECT_TRUE(Near(Centre(Render(list)), ToRgba8(kGreen)));
  EXPECT_TRUE(LogSink::Contains("no_such_texture"));

  LogSink::Clear();
  (void)Render(list);
  EXPECT_FALSE(LogSink::Contains("no_such_texture")) << "a missing texture is reported once";

  renderer_->Draw(list, {0, 0});
  list.camera.view = glm::mat4(nan);
  list.AddOverlay({{0, 0, 1, 1}, 0});
  EXPECT_TRUE(Near(Centre(Render(list)), ToRgba8(kBlue))) << "a broken camera still lets overlays draw";
}

// A street seen from above: ground, two roads laid over it at different heights, textured
// and plain blocks and a sphere standing on it. Opaque items are regrouped and reordered
// (front to back, planes last) for speed, which must never change what is seen.
TEST_F(OffscreenRender, DrawOrderNeverChangesThePicture) {
  auto street = [](bool reversed) {
    RenderList list;
    list.camera = RenderCamera::LookAt({3, 14, -16}, {0, 0, 4}, 60.0f, float(kWidth) / kHeight, 0.3f, 200.0f);
    list.fog = {{0.7f, 0.8f, 0.9f, 1}, 20, 60};
    std::vector<std::function<void(RenderList&)>> adds = {
        [](RenderList& l) { l.Add(MeshKind::Plane, "grass", {1, 1, 1, 1}, Place({0, 0, 0}, {80, 1, 80})).uvTiling = {0.25f, 0.25f}; },
        [](RenderList& l) { l.Add(MeshKind::Plane, "road", {1, 1, 1, 1}, Place({0, 0.02f, 0}, {6, 1, 80})).uvTiling = {0.1f, 0.1f}; },
        [](RenderList& l) { l.Add(MeshKind::Plane, "road", {1, 1, 1, 1}, Place({0, 0.03f, 6}, {80, 1, 6})).uvTiling = {0.1f, 0.1f}; },
        [](RenderList& l) { l.Add(MeshKind::Sphere, "", kRed, Place({-2, 1, 2}, {2, 2, 2})); },
    };
    for (int i = 0; i < 12; ++i) {
      const Vector3 at{(i % 4 - 1.5f) * 7.0f, 2.0f, (i / 4) * 8.0f - 2};
      const bool textured = i % 2 == 0;
      adds.push_back([at, textured, i](RenderList& l) {
        l.Add(MeshKind::Box, textured ? "windows_office" : "", {0.9f, 0.8f - 0.05f * i, 0.7f, 1},
              Place(at, {3, 4 + i % 3, 3})).uvTiling = {1.0f / 12, 1.0f / 12};
      });
    }
    if (reversed) std::reverse(adds.begin(), adds.end());
    for (auto& add : adds) add(list);
    return list;
  };
  const PixelImage inOrder = Render(street(false));
  const PixelImage reversed = Render(street(true));
  int differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) differing += Near(inOrder.At(x, y), reversed.At(x, y), 1) ? 0 : 1;
  EXPECT_EQ(differing, 0) << "pixels that depend on the order the items were added in";

  // The roads lie over the ground, however late the ground is drawn.
  RenderList groundOnly = street(false);
  groundOnly.Items()[1].colour.a = 0;
  groundOnly.Items()[2].colour.a = 0;
  const PixelImage bare = Render(groundOnly);
  const glm::ivec2 road = PixelOf(groundOnly, {0, 0.02f, -6});
  EXPECT_FALSE(Near(bare.At(road.x, road.y), inOrder.At(road.x, road.y), 6)) << "the road shows over the grass";
}

}  // namespace
}  // namespace aq
