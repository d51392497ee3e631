/*
 * Projects known world points through RenderCamera and checks where they land, then tests the
 * Frustum taken from a camera's matrices and the texture slots of RenderList. The camera tests
 * share Ndc, which takes a point to clip space by projection * view and then divides by w.
 */
#include "app/render/render_camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/render/frustum.h"
#include "app/render/render_list.h"

namespace aq {
namespace {

// Points in view come out between -1 and 1 on each axis. p must not lie level with the camera
// across its line of sight, where w is 0.
glm::vec3 Ndc(const RenderCamera& camera, const Vector3& p) {
  const glm::vec4 clip = camera.projection * camera.view * glm::vec4(p, 1);
  return glm::vec3(clip) / clip.w;
}

// Engine axes on screen: +Z ahead, +X to the right, +Y up, from any camera position.
TEST(RenderCamera, ShowsEngineAxesTheWayTheGameExpects) {
  const RenderCamera camera = RenderCamera::Perspective({10, 2, -3}, Math::Identity(), 60, 16.0f / 9.0f, 0.1f, 100);
  const glm::vec3 ahead = Ndc(camera, {10, 2, 7});
  EXPECT_NEAR(ahead.x, 0, 1e-5f);
  EXPECT_NEAR(ahead.y, 0, 1e-5f);
  EXPECT_GT(ahead.z, -1);
  EXPECT_LT(ahead.z, 1);
  EXPECT_GT(Ndc(camera, {11, 2, 7}).x, 0) << "+X is on the right";
  EXPECT_GT(Ndc(camera, {10, 3, 7}).y, 0) << "+Y is up";
  EXPECT_LT(Ndc(camera, {10, 2, 20}).z, 1);
  EXPECT_GT(Ndc(camera, {10, 2, 20}).z, ahead.z) << "farther is deeper";

  const RenderCamera turned = RenderCamera::Perspective({0, 0, 0}, Math::Euler({0, 90, 0}), 60, 1, 0.1f, 100);
  EXPECT_NEAR(Ndc(turned, {5, 0, 0}).x, 0, 1e-5f) << "yaw 90 looks along +X";

  const RenderCamera looking = RenderCamera::LookAt({3, 4, 5}, {0, 0, 0}, 50, 1, 0.1f, 100);
  EXPECT_NEAR(glm::length(looking.Position() - Vector3(3, 4, 5)), 0, 1e-4f);
  EXPECT_NEAR(Ndc(looking, {0, 0, 0}).x, 0, 1e-5f);
}

TEST(RenderCamera, UnusableLensValuesStillGiveAFiniteProjection) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Field of view, aspect, near and far: a zero angle, NaN throughout, zero aspect and planes,
  // then 200 degrees with a negative aspect and near beyond far.
  const float cases[][4] = {{0, 1, 0.1f, 100}, {nan, nan, nan, nan}, {60, 0, 0, 0}, {200, -1, 5, 1}};
  for (const auto& c : cases) {
    const RenderCamera camera = RenderCamera::Perspective({0, 0, 0}, Math::Identity(), c[0], c[1], c[2], c[3]);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(camera.projection[i][j])) << c[0] << " " << c[1];
    // A finite matrix can still give a w of 0; the division would then spoil x and fail here.
    EXPECT_NEAR(Ndc(camera, {0, 0, 5}).x, 0, 1e-5f);
  }
}

TEST(Frustum, KeepsSpheresThatTouchTheViewAndDropsTheRest) {
  const RenderCamera camera = RenderCamera::Perspective({0, 0, 0}, Math::Identity(), 60, 1, 0.5f, 50);
  const Frustum frustum = Frustum::FromViewProjection(camera.projection * camera.view);
  struct Case {
    Vector3 centre;
    float radius;
    bool visible;
  };
  // At depth 10 the view reaches 10 * tan(30) = 5.77 to either side. The sphere at x = 8 lies 8 *
  // cos(30) - 10 * sin(30) = 1.93 beyond the side plane, less than its radius of 3, so it is kept.
  // From z = -10 the near plane at 0.5 is 10.5 away: radius 11 reaches it, radius 1 does not.
  const Case cases[] = {{{0, 0, 10}, 1, true},   {{0, 0, -10}, 1, false}, {{0, 0, -10}, 11, true},
                        {{0, 0, 60}, 1, false},  {{0, 0, 60}, 11, true},  {{-30, 0, 10}, 1, false},
                        {{0, 30, 10}, 1, false}, {{8, 0, 10}, 3, true}};
  for (const Case& c : cases)
    EXPECT_EQ(frustum.IntersectsSphere(c.centre, c.radius), c.visible)
        << c.centre.x << "," << c.centre.y << "," << c.centre.z << " r " << c.radius;
}

TEST(RenderList, NamesEachTextureOnceAndKeepsSlotsAcrossFrames) {
  RenderList list;
  const int road = list.Add(MeshKind::Plane, "road", {}, glm::mat4(1)).textureSlot;
  const int grass = list.Add(MeshKind::Plane, "grass", {}, glm::mat4(1)).textureSlot;
  EXPECT_NE(road, grass);
  EXPECT_EQ(list.Add(MeshKind::Box, "road", {}, glm::mat4(1)).textureSlot, road);
  EXPECT_EQ(list.Add(MeshKind::Box, "", {}, glm::mat4(1)).textureSlot, -1);
  EXPECT_EQ(list.TextureName(road), "road");
  EXPECT_EQ(list.TextureName(-1), "");
  EXPECT_EQ(list.TextureName(99), "");
  list.AddParticle({});
  list.AddOverlay({});
  list.Clear();
  EXPECT_TRUE(list.Items().empty());
  EXPECT_TRUE(list.Particles().empty());
  EXPECT_TRUE(list.Overlays().empty());
  // Clear empties the lists but not the names. Had they gone too, grass would be the first name
  // asked for and could take the slot road had.
  EXPECT_EQ(list.TextureSlot("grass"), grass);
}

}  // namespace
}  // namespace aq
