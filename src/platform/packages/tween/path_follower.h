#pragma once
// PathFollower: moves its object along a path of points at a steady speed, once, round
// and round, or back and forth, facing along the path. The points come from data or from
// the children of a path object. It can be paused and resumed (a car stops when hit).
#include <vector>

#include "platform/core/behaviour.h"

namespace aq {

enum class PathLoopMode {
  /// Runs to the last point and stops there.
  Once,
  /// Runs on from the last point back to the first, round and round.
  Loop,
  /// Runs to the last point, then back to the first, and so on.
  PingPong,
};

class PathFollower : public Behaviour {
  AQ_COMPONENT(PathFollower)

  /// Waypoints in world space, used when pathRoot is empty.
  std::vector<Vector3> points;
  /// Object whose children, in order, mark the waypoints (read when the follower starts).
  Ref<GameObject> pathRoot;
  /// Units per second along the path.
  float speed = 5.0f;
  PathLoopMode loopMode = PathLoopMode::Loop;
  /// Turn the object to face where it moves.
  bool faceAlongPath = true;
  /// Degrees per second of that turn; 0 or less faces at once.
  float turnSpeed = 0.0f;
  /// Start moving when the object starts; otherwise wait for Play.
  bool playOnStart = true;
  /// Start at the first waypoint; otherwise the path begins where the object stands.
  bool snapToStart = true;

  /// Starts moving (from where it was when paused).
  void Play();
  /// Stops moving where it is; Resume or Play go on from there.
  void Pause();
  void Resume() { Play(); }
  /// Back to the start of the path, moving.
  void Restart();
  /// Reads the waypoints again (pathRoot's children or points).
  void RefreshPath();

  [[nodiscard]] bool isPlaying() const { return playing_; }
  [[nodiscard]] bool isPaused() const { return paused_; }
  /// A Once path has reached its last point.
  [[nodiscard]] bool IsFinished() const { return finished_; }
  /// Distance travelled along the path from its start, units (within one lap).
  [[nodiscard]] float Distance() const { return distance_; }
  /// Length of the path (a Loop path includes the way back to the first point).
  [[nodiscard]] float PathLength() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
  /// The path's waypoints as the follower uses them.
  [[nodiscard]] const std::vector<Vector3>& Waypoints() const { return path_; }

  /// Pauses every path follower on the object; returns how many there were.
  static int PauseAll(GameObject* go);

  void Start() override;
  void Update() override;

 private:
  [[nodiscard]] Vector3 PointAt(float distance, Vector3* direction) const;
  void Place(float distance, float dt);

  std::vector<Vector3> path_;
  std::vector<float> cumulative_;  // distance from the start to each waypoint
  float distance_ = 0.0f;
  bool forward_ = true;
  bool playing_ = false;
  bool paused_ = false;
  bool finished_ = false;
  bool built_ = false;
};

}  // namespace aq
