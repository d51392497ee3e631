// Path tweening: speed along the waypoints, the loop modes, facing, waypoints from child
// objects, and pausing (a car stops when hit).
#include "platform/packages/tween/path_follower.h"

#include "support/engine_fixture.h"

namespace aq::test {
namespace {

// Compares each axis within 0.001, since positions summed over many frames are not exact. The text
// names the case that failed.
void ExpectNear(const Vector3& a, const Vector3& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-3) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3) << what;
}

class PathFollowerTest : public EngineFixture {
 protected:
  // A square of side 10 from the origin: (0,0,0) (0,0,10) (10,0,10) (10,0,0).
  PathFollower* Boot(const std::string& mode) {
    // The mode is spliced into the data as the loopMode string. Each call starts the engine again
    // and points car_ at the new scene's car, so a pointer from an earlier call must not be kept.
    WriteScene("A", R"([{"name": "Car", "tag": "car", "components": [{"type": "PathFollower", "speed": 5,
      "loopMode": ")" + mode +
                        R"(", "points": [[0, 0, 0], [0, 0, 10], [10, 0, 10], [10, 0, 0]]}]}])");
    StartEngine();
    EXPECT_TRUE(engine().Start("A"));
    car_ = world().Find("Car")->transform();
    return car_->gameObject()->GetComponent<PathFollower>();
  }
  Transform* car_ = nullptr;
};

TEST_F(PathFollowerTest, MovesAtItsSpeedAndFacesAlongThePath) {
  struct Case {
    const char* mode;
    float seconds;
    Vector3 position;
    Vector3 forward;
  };
  // Distance is 5 units per second. Once at 3 s has gone 15: 10 up the first side and 5 along the
  // second. Loop adds a closing side back to the origin, 40 in all, so 7 s (35) is half way along
  // it and 9 s (45) is 5 into the second lap. PingPong at 35 has turned at 30 and come back 5,
  // facing the way it now travels.
  for (const Case& c : {Case{"Once", 1, {0, 0, 5}, {0, 0, 1}}, Case{"Once", 3, {5, 0, 10}, {1, 0, 0}},
                        Case{"Once", 10, {10, 0, 0}, {0, 0, -1}}, Case{"Loop", 7, {5, 0, 0}, {-1, 0, 0}},
                        Case{"Loop", 9, {0, 0, 5}, {0, 0, 1}}, Case{"PingPong", 7, {10, 0, 5}, {0, 0, 1}}}) {
    PathFollower* f = Boot(c.mode);
    RunSeconds(c.seconds);
    const std::string what = std::string(c.mode) + " after " + std::to_string(c.seconds) + " s";
    ExpectNear(car_->position(), c.position, what);
    ExpectNear(car_->forward(), c.forward, what);
    // The open path is 30 units long, which takes 6 s at this speed. Only Once ever finishes.
    EXPECT_EQ(f->IsFinished(), c.seconds >= 6 && std::string(c.mode) == "Once") << what;
  }
}

TEST_F(PathFollowerTest, APausedCarStaysWhereItIsUntilResumed) {
  PathFollower* f = Boot("Loop");
  RunSeconds(1);
  // PauseAll works on the followers of the given object and returns how many it paused, here one.
  EXPECT_EQ(PathFollower::PauseAll(car_->gameObject()), 1);
  EXPECT_TRUE(f->isPaused());
  const Vector3 stopped = car_->position();
  RunSeconds(2);
  ExpectNear(car_->position(), stopped, "paused");
  f->Resume();
  RunSeconds(1);
  // One second before the pause and one after it make 10 units, the first corner. Had the 2 paused
  // seconds counted, the car would be at 20.
  ExpectNear(car_->position(), {0, 0, 10}, "resumed from where it stopped");
}

TEST_F(PathFollowerTest, WaypointsComeFromChildObjectsAndDegeneratePathsStayPut) {
  WriteScene("A", R"([
    {"name": "Route", "children": [{"name": "P0", "transform": {"position": [2, 0, 0]}},
                                   {"name": "P1", "transform": {"position": [2, 0, 4]}}]},
    {"name": "Car", "components": [{"type": "PathFollower", "speed": 2, "loopMode": "Once",
                                    "pathRoot": {"ref": "Route"}}]},
    {"name": "Still", "transform": {"position": [1, 1, 1]},
     "components": [{"type": "PathFollower", "points": [[3, 3, 3], [3, 3, 3], [3, 3, 3]]}]},
    {"name": "Empty", "transform": {"position": [1, 1, 1]}, "components": [{"type": "PathFollower"}]}])");
  StartEngine();
  ASSERT_TRUE(engine().Start("A"));
  RunSeconds(1);
  // The car covers 2 of the 4 units between P0 and P1. The children's order gives the direction of
  // travel.
  ExpectNear(world().Find("Car")->transform()->position(), {2, 0, 2}, "half way along the children");
  // Three equal points make a path of zero length, so there is no direction or progress to work
  // out. The object is still placed on that point, away from its own (1, 1, 1).
  ExpectNear(world().Find("Still")->transform()->position(), {3, 3, 3}, "a path of one point");
  ExpectNear(world().Find("Empty")->transform()->position(), {1, 1, 1}, "no points: no movement");
}

}  // namespace
}  // namespace aq::test
