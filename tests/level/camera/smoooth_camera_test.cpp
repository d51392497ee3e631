// Follow camera: the shorter way round, a snap when the damping covers a frame, and no
// move without a followed point.
#include "level/camera/smoooth_camera.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Checks SmooothCamera in two ways: the turn between two angles as a plain static call, and the
// placement of a camera in a running engine. The engine tests never assign the followed point;
// they create an object named CamLookAt before the component, so that name matters. The turn keeps
// within 180 degrees either way: 350 to 10 gives 20, and 0 to 181 gives -179.
TEST(SmooothCameraTurn, TakesTheShorterWayRound) {
  const struct {
    float current, wanted, turn;
  } cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 181, -179}, {90, 90, 0}, {-30, 30, 60}, {720, 0, 0}};
  for (const auto& c : cases)
    EXPECT_NEAR(SmooothCamera::ShortestTurn(c.current, c.wanted), c.turn, 1e-3f) << c.current << " to " << c.wanted;
}

class SmooothCameraTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    StartEngine();
  }
};

TEST_F(SmooothCameraTest, SnapsBehindTheFollowedPointWhenTheDampingCoversTheFrame) {
  GameObject* point = world().CreateGameObject("CamLookAt");
  point->transform()->SetPosition({5, 2, 5});
  point->transform()->SetRotation(Math::Euler({0, 350, 0}));
  GameObject* cam = world().CreateGameObject("Camera");
  cam->transform()->SetRotation(Math::Euler({0, 10, 0}));
  auto* follow = cam->AddComponent<SmooothCamera>();
  // At 60 frames a second, 100 times the frame time is about 1.67. Being above 1, it closes the
  // whole gap in one frame.
  follow->rotationDamping = 100;
  follow->heightDamping = 100;
  Frames(2);
  // Only x and z of this vector are compared. The height is checked apart, as it is added to the
  // point's own y of 2.
  const Vector3 behind = Vector3(5, 2, 5) - (Math::Euler({0, 350, 0}) * Vec3::forward) * follow->distance;
  EXPECT_NEAR(cam->transform()->position().x, behind.x, 1e-3f);
  EXPECT_NEAR(cam->transform()->position().z, behind.z, 1e-3f);
  EXPECT_NEAR(cam->transform()->position().y, 2 + follow->height, 1e-3f);
  // The dot product of two unit vectors is 1 when they point the same way, so the camera looks at
  // the point itself.
  const Vector3 look = Math::Normalized(Vector3(5, 2, 5) - cam->transform()->position());
  EXPECT_NEAR(glm::dot(cam->transform()->forward(), look), 1.0f, 1e-4f);
}

TEST_F(SmooothCameraTest, WithoutAFollowedPointTheCameraNeverMoves) {
  GameObject* cam = world().CreateGameObject("Camera");
  cam->transform()->SetPosition({1, 2, 3});
  cam->AddComponent<SmooothCamera>();
  Frames(30);
  EXPECT_EQ(cam->transform()->position(), Vector3(1, 2, 3));
}

TEST_F(SmooothCameraTest, WhileTimeStandsItKeepsItsAngleAndHeight) {
  GameObject* point = world().CreateGameObject("CamLookAt");
  point->transform()->SetRotation(Math::Euler({0, 90, 0}));
  GameObject* cam = world().CreateGameObject("Camera");
  cam->transform()->SetPosition({0, 1, 0});
  cam->AddComponent<SmooothCamera>();
  // Scaled frame time is now 0, so the turn towards the point's 90 degrees makes no progress. Had
  // the camera turned, it would stand near z 0.
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_NEAR(cam->transform()->position().y, 1.0f, 1e-4f);
  EXPECT_NEAR(cam->transform()->position().z, -10.0f, 1e-3f);  // still placed behind, at angle 0
}

}  // namespace
}  // namespace aq::test
