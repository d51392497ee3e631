/*
 * Moves an object along a polyline by distance travelled. RefreshPath turns the waypoints into
 * path_ and the running lengths in cumulative_; Update advances distance_ according to the loop
 * mode, and Place converts it to a position and rotation through PointAt. Playing, paused and
 * finished are separate flags, so a follower paused before Start stays paused, and a finished one
 * moves again only after Restart.
 */
#include "platform/packages/tween/path_follower.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace aq {

AQ_DEFINE_TYPE(PathFollower, Behaviour)
void PathFollower::Reflect(TypeBuilder<PathFollower>& t) {
  t.Field("points", &PathFollower::points)
      .Field("pathRoot", &PathFollower::pathRoot)
      .Field("speed", &PathFollower::speed)
      .Field("loopMode", &PathFollower::loopMode)
      .Field("faceAlongPath", &PathFollower::faceAlongPath)
      .Field("turnSpeed", &PathFollower::turnSpeed)
      .Field("playOnStart", &PathFollower::playOnStart)
      .Field("snapToStart", &PathFollower::snapToStart)
      .Method("Play", &PathFollower::Play)
      .Method("Pause", &PathFollower::Pause)
      .Method("Resume", &PathFollower::Resume)
      .Method("Restart", &PathFollower::Restart)
      .Method("RefreshPath", &PathFollower::RefreshPath);
}

int PathFollower::PauseAll(GameObject* go) {
  if (!go) return 0;
  int n = 0;
  for (PathFollower* f : go->GetComponents<PathFollower>()) {
    f->Pause();
    ++n;
  }
  return n;
}

void PathFollower::RefreshPath() {
  path_.clear();
  // Here the object's present position becomes the first waypoint, so each refresh starts the path
  // from wherever it stands.
  if (!snapToStart && transform()) path_.push_back(transform()->position());
  if (GameObject* root = pathRoot.Get()) {
    for (Transform* c : std::vector<Transform*>(root->transform()->children())) path_.push_back(c->position());
  } else {
    path_.insert(path_.end(), points.begin(), points.end());
  }
  // One NaN or infinite point would spoil all the lengths summed after it.
  std::erase_if(path_,
                [](const Vector3& p) { return !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z); });
  cumulative_.assign(path_.size(), 0.0f);
  for (std::size_t i = 1; i < path_.size(); ++i)
    cumulative_[i] = cumulative_[i - 1] + Math::Distance(path_[i - 1], path_[i]);
  // The closing stretch gives a Loop path one more entry than path_ has points. Since loopMode is
  // read here, changing it later calls for another RefreshPath.
  if (loopMode == PathLoopMode::Loop && path_.size() > 1)
    cumulative_.push_back(cumulative_.back() + Math::Distance(path_.back(), path_.front()));
  // A shorter path may end before the distance already travelled.
  distance_ = std::clamp(distance_, 0.0f, PathLength());
  built_ = true;
}

void PathFollower::Start() {
  if (!built_) RefreshPath();
  if (!path_.empty()) Place(distance_, 0);
  if (playOnStart && !paused_) playing_ = !finished_;
}

// Called before Start, this builds the path early and Start then keeps it. A finished path stays
// stopped.
void PathFollower::Play() {
  if (!built_ && transform()) RefreshPath();
  paused_ = false;
  playing_ = !finished_;
}

void PathFollower::Pause() {
  paused_ = true;
  playing_ = false;
}

void PathFollower::Restart() {
  RefreshPath();
  distance_ = 0;
  forward_ = true;
  finished_ = false;
  paused_ = false;
  playing_ = true;
  if (!path_.empty()) Place(0, 0);
}

Vector3 PathFollower::PointAt(float d, Vector3* direction) const {
  // Must come first: with no entries, the subtraction below would wrap around.
  if (path_.empty()) return transform() ? transform()->position() : Vector3(0);
  const std::size_t segments = cumulative_.size() - 1;
  if (segments == 0) {
    if (direction) *direction = Vector3(0);
    return path_.front();
  }
  // The segment holding d; zero-length segments are passed over.
  std::size_t i =
      static_cast<std::size_t>(std::upper_bound(cumulative_.begin(), cumulative_.end(), d) - cumulative_.begin());
  // With lengths 0, 5, 5, 8 and d = 5, upper_bound finds the 8 and i becomes 2, skipping the empty
  // segment. At d = 8 it finds the end, and the clamp brings i back to 2.
  i = std::clamp<std::size_t>(i == 0 ? 0 : i - 1, 0, segments - 1);
  const Vector3& a = path_[i];
  // The modulo joins the last point to the first on a Loop path.
  const Vector3& b = path_[(i + 1) % path_.size()];
  const float len = cumulative_[i + 1] - cumulative_[i];
  const float t = Math::Clamp01(Math::SafeDivide(d - cumulative_[i], len, 0.0f));
  if (direction) *direction = Math::Normalized(b - a);
  return a + (b - a) * t;
}

void PathFollower::Place(float d, float dt) {
  Transform* tr = transform();
  if (!tr) return;
  Vector3 dir(0);
  tr->SetPosition(PointAt(d, &dir));
  // PointAt gives the direction of growing distance; the way back runs against it.
  if (!forward_) dir = -dir;
  if (!faceAlongPath || Math::Magnitude(dir) < 1e-5f) return;  // no direction keeps the rotation
  const Quaternion facing = Math::LookRotation(dir, Vec3::up);
  // A dt of 0, as Start and Restart pass, faces at once; otherwise turnSpeed 90 and dt 0.02 allow
  // 1.8 degrees.
  tr->SetRotation(turnSpeed > 0 && dt > 0 ? Math::RotateTowards(tr->rotation(), facing, turnSpeed * dt) : facing);
}

void PathFollower::Update() {
  if (!playing_ || path_.size() < 2) return;
  const float total = PathLength();
  // Written so that a NaN length also stops here, before fmod divides by it.
  if (!(total > 1e-6f)) return;
  const float dt = std::max(0.0f, Time::deltaTime());
  // A negative or non-finite speed counts as standing still.
  const float step = std::max(0.0f, std::isfinite(speed) ? speed : 0.0f) * dt;
  switch (loopMode) {
    case PathLoopMode::Once:
      distance_ += step;
      if (distance_ >= total) {
        distance_ = total;
        finished_ = true;
        playing_ = false;
      }
      break;
    case PathLoopMode::Loop:
      // On a path of 10, 9 plus a step of 3 gives 2, keeping the excess.
      distance_ = std::fmod(distance_ + step, total);
      break;
    case PathLoopMode::PingPong: {
      float d = distance_ + (forward_ ? step : -step);
      // Bounce off the ends as often as the step needs (a long frame, a short path).
      for (int guard = 0; (d > total || d < 0) && guard < 64; ++guard) {
        if (d > total) {
          d = 2 * total - d;
          forward_ = false;
        } else {
          d = -d;
          forward_ = true;
        }
      }
      distance_ = std::clamp(d, 0.0f, total);
      break;
    }
  }
  Place(distance_, dt);
}

}  // namespace aq
