// Camera projections that game rules (radar, screen points) depend on, headless.
#include "platform/core/screen.h"
#include "platform/graphics/camera.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Sets up one tagged camera with its default pose and a 1280 by 720 screen, the size on which the
// pixel values in the tests rest. The engine has to be started before the world can take the
// camera object.
class CameraTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    StartEngine();
    Screen::SetSize(1280, 720);
    GameObject* go = world().CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    cam = go->AddComponent<Camera>();
  }
  Camera* cam = nullptr;
};

// An untouched camera stands at the origin and looks along +Z, so a point straight ahead lands at
// the viewport centre, with its distance as depth.
TEST_F(CameraTest, WorldPointsMapToViewportAndScreen) {
  EXPECT_EQ(Camera::main(), cam);
  Vector3 ahead = cam->WorldToViewportPoint({0, 0, 10});
  EXPECT_NEAR(ahead.x, 0.5f, 1e-5f);
  EXPECT_NEAR(ahead.y, 0.5f, 1e-5f);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
  EXPECT_GT(cam->WorldToViewportPoint({3, 0, 10}).x, 0.5f) << "+X is to the right";
  EXPECT_GT(cam->WorldToViewportPoint({0, 3, 10}).y, 0.5f) << "+Y is up";
  EXPECT_LT(cam->WorldToViewportPoint({0, 0, -10}).z, 0.0f) << "behind the camera reads negative depth";
  Vector3 screen = cam->WorldToScreenPoint({0, 0, 10});
  // The centre in pixels: 0.5 * 1280 = 640 and 0.5 * 720 = 360.
  EXPECT_NEAR(screen.x, 640.0f, 1e-3f);
  EXPECT_NEAR(screen.y, 360.0f, 1e-3f);
}

TEST_F(CameraTest, FollowsItsTransformAndRoundTrips) {
  cam->transform()->SetPosition({5, 2, -3});
  cam->transform()->SetEulerAngles({0, 90, 0});  // looking along +X
  // Ten units ahead of the moved camera: 15 - 5 = 10 along X, with Y and Z unchanged.
  Vector3 v = cam->WorldToViewportPoint({15, 2, -3});
  EXPECT_NEAR(v.x, 0.5f, 1e-4f);
  EXPECT_NEAR(v.z, 10.0f, 1e-3f);
  // An off-centre point is used because swapped or mirrored axes would go unnoticed at the centre.
  Vector3 back = cam->ViewportToWorldPoint({0.25f, 0.75f, 8});
  Vector3 again = cam->WorldToViewportPoint(back);
  EXPECT_NEAR(again.x, 0.25f, 1e-3f);
  EXPECT_NEAR(again.y, 0.75f, 1e-3f);
  EXPECT_NEAR(again.z, 8.0f, 1e-3f);
  // The centre pixel, so the ray must run along the camera's own forward direction, +X here.
  Ray r = cam->ScreenPointToRay({640, 360});
  EXPECT_NEAR(r.direction.x, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace aq::test
