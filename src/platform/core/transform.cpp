/*
 * Turns local poses into world poses and back, and keeps the parent and child links. World reads
 * go through CurrentWorldPose, which caches each pose and checks it against the local fields and
 * the parent's stamp, while roots mostly answer straight from their local fields. Setters drop
 * non-finite input, store local values and call Changed, which queues the transform for the
 * world's watcher. Child lists are read through Kids, which first drops entries that RemoveChild
 * only marked as taken.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace aq {

AQ_DEFINE_TYPE(Transform, Component)
void Transform::Reflect(TypeBuilder<Transform>& t) {
  // A write by name (a script's set field, the inspector) moves the body too.
  t.Field("localPosition", &Transform::localPosition)
      .AfterWrite(&Transform::Changed)
      .Field("localRotation", &Transform::localRotation)
      .AfterWrite(&Transform::Changed)
      .Field("localScale", &Transform::localScale)
      .AfterWrite(&Transform::Changed);
}

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
// A quaternion of almost no length becomes the identity, since dividing by it would give
// non-finite values.
Quaternion Normalise(const Quaternion& q) {
  float len = glm::length(q);
  return len > 1e-8f ? q / len : Math::Identity();
}
// Applies scale first, then rotation, then translation, as the rightmost matrix acts first.
glm::mat4 LocalMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  return glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1), scale);
}
template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

// Brings every ancestor up to date by recursion, then reuses the stored pose if nothing it came
// from has changed. If a root's field is written directly, the root gets a new stamp, say 9 in
// place of 4; a child that noted 4 sees the mismatch and works its own pose out again.
const Transform::WorldPose& Transform::CurrentWorldPose() const {
  // Shared by all transforms, so no two results carry the same stamp, whichever transform they
  // belong to.
  static std::atomic<std::uint64_t> lastStamp{0};
  const WorldPose* up = parent_ ? &parent_->CurrentWorldPose() : nullptr;
  const std::uint64_t upStamp = up ? up->stamp : 0;
  if (!worldPose_) worldPose_ = std::make_unique<WorldPose>();
  WorldPose& pose = *worldPose_;
  if (pose.stamp != 0 && pose.fromParent == parent_ && pose.fromParentStamp == upStamp &&
      SameBits(pose.fromPosition, localPosition) && SameBits(pose.fromRotation, localRotation) &&
      SameBits(pose.fromScale, localScale))
    return pose;
  const glm::mat4 local = LocalMatrix(localPosition, localRotation, localScale);
  pose.matrix = up ? up->matrix * local : local;
  // Rotation is multiplied along the chain rather than taken from the matrix, where scale is mixed
  // in. Normalising at each level stops rounding errors from building up.
  pose.rotation = up ? Normalise(up->rotation * localRotation) : localRotation;
  pose.scale = up ? up->scale * localScale : localScale;
  pose.fromPosition = localPosition;
  pose.fromRotation = localRotation;
  pose.fromScale = localScale;
  pose.fromParent = parent_;
  pose.fromParentStamp = upStamp;
  pose.stamp = lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
  return pose;
}

glm::mat4 Transform::localToWorldMatrix() const {
  return parent_ ? CurrentWorldPose().matrix : LocalMatrix(localPosition, localRotation, localScale);
}

// Needs only the parent's pose: this transform's own rotation and scale don't move its origin.
Vector3 Transform::position() const {
  return parent_ ? Vector3(parent_->CurrentWorldPose().matrix * glm::vec4(localPosition, 1)) : localPosition;
}

// Queues only this transform, not its children, so whoever takes the list must account for the
// subtree. Without a current world the change is simply not recorded.
void Transform::Changed() {
  if (changeQueued_) return;
  if (World* w = World::CurrentOrNull()) w->transformChanges.Add(this);
}

void Transform::SetLocalPosition(const Vector3& p) {
  if (!Finite(p)) return;
  localPosition = p;
  Changed();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  if (!Finite(q)) return;
  localRotation = Normalise(q);
  Changed();
}

void Transform::SetLocalScale(const Vector3& s) {
  if (!Finite(s)) return;
  localScale = s;
  Changed();
}

void Transform::SetPosition(const Vector3& p) {
  if (!Finite(p)) return;
  if (!parent_) {
    localPosition = p;
    Changed();
    return;
  }
  glm::mat4 inv = glm::inverse(parent_->localToWorldMatrix());
  Vector3 lp = Vector3(inv * glm::vec4(p, 1));
  // A parent scaled to 0 has no usable inverse; if the result is not finite, the old local
  // position stays.
  if (Finite(lp)) localPosition = lp;
  Changed();
}

// A root's pose is its local one: read straight, with nothing to compare.
Quaternion Transform::rotation() const { return parent_ ? CurrentWorldPose().rotation : localRotation; }

void Transform::SetRotation(const Quaternion& q) {
  if (!Finite(q)) return;
  // World rotation is parent * local, so the local one is inverse(parent) * world.
  localRotation = parent_ ? Normalise(glm::inverse(parent_->rotation()) * q) : Normalise(q);
  Changed();
}

Vector3 Transform::eulerAngles() const { return Math::EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vector3& e) { SetRotation(Math::Euler(e)); }
Vector3 Transform::localEulerAngles() const { return Math::EulerAngles(localRotation); }
void Transform::SetLocalEulerAngles(const Vector3& e) {
  if (!Finite(e)) return;
  localRotation = Math::Euler(e);
  Changed();
}

Vector3 Transform::lossyScale() const { return parent_ ? CurrentWorldPose().scale : localScale; }

void Transform::GetWorldPose(Vector3& position, Quaternion& rotation, Vector3& scale) const {
  if (!parent_) {
    position = localPosition;
    rotation = localRotation;
    scale = localScale;
    return;
  }
  const WorldPose& pose = CurrentWorldPose();  // brings the parent's up to date as well
  // Uses the parent's matrix just as position() does, so both give the same result. The parent's
  // worldPose_ exists here because the call above has filled it.
  position = Vector3(parent_->worldPose_->matrix * glm::vec4(localPosition, 1));
  rotation = pose.rotation;
  scale = pose.scale;
}

Vector3 Transform::forward() const { return rotation() * Vec3::forward; }
Vector3 Transform::right() const { return rotation() * Vec3::right; }
Vector3 Transform::up() const { return rotation() * Vec3::up; }

void Transform::SetForward(const Vector3& dir) {
  if (glm::length(dir) < 1e-6f || !Finite(dir)) return;
  SetRotation(Math::LookRotation(dir, Vec3::up));
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * glm::vec4(p, 1)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1));
}
// Directions are only rotated: unlike points, they ignore position and scale.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
  Vector3 dir = worldPoint - position();
  if (glm::length(dir) < 1e-6f || !Finite(dir)) return;
  SetRotation(Math::LookRotation(dir, up));
}

void Transform::Rotate(const Vector3& e, Space space) {
  if (!Finite(e)) return;
  Quaternion q = Math::Euler(e);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world case below multiplies
    // on the left to turn about the world's axes.
    localRotation = Normalise(localRotation * q);
    Changed();
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion q = Math::AngleAxis(degrees, axis);
  // Turns the offset from the point, then the object itself. With the point at x = 1 and the
  // object at x = 3, 180 degrees about y takes the offset from 2 to -2 and the object to x = -1.
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::Translate(const Vector3& d, Space space) {
  if (!Finite(d)) return;
  SetPosition(position() + (space == Space::Self ? rotation() * d : d));
}

// Does nothing if the parent is already p, or if p is this transform or one of its descendants.
// The object also takes over the new parent's scene and active state; without a parent it keeps
// its scene and counts as having an active parent.
void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_ || p == this) return;
  if (p && p->IsChildOf(this)) return;  // would make a cycle
  // The world pose must be read before parent_ changes, since afterwards these calls would answer
  // for the new chain.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  if (parent_) parent_->RemoveChild(this);
  parent_ = p;
  if (p) p->Kids().push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = p ? p->lossyScale() : Vector3(1);
    // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes a local
    // 3.
    localScale = {Math::SafeDivide(ws.x, ps.x, 1), Math::SafeDivide(ws.y, ps.y, 1), Math::SafeDivide(ws.z, ps.z, 1)};
  }
  Changed();
  GameObject* go = gameObject();
  if (go) {
    if (p && p->gameObject()) go->sceneId_ = p->gameObject()->sceneId_;
    go->UpdateActiveInHierarchy(p ? p->gameObject()->activeInHierarchy() : true);
  }
}

std::vector<Transform*>& Transform::Kids() const {
  if (takenFront_ > 0) {
    children_.erase(children_.begin(), children_.begin() + static_cast<std::ptrdiff_t>(takenFront_));
    takenFront_ = 0;
  }
  return children_;
}

// Taking the first child only moves a counter. Removing A, B and C in order from [A, B, C] raises
// takenFront_ to 1, 2 and 3, and the last step empties the vector in one go instead of shifting it
// each time. Any other child is searched for and erased; an unknown one is ignored.
void Transform::RemoveChild(const Transform* child) {
  if (takenFront_ < children_.size() && children_[takenFront_] == child) {
    if (++takenFront_ == children_.size()) Kids();
    return;
  }
  std::vector<Transform*>& kids = Kids();
  if (auto it = std::find(kids.begin(), kids.end(), child); it != kids.end()) kids.erase(it);
}

Transform* Transform::GetChild(int i) const {
  const std::vector<Transform*>& kids = Kids();
  if (i < 0 || i >= static_cast<int>(kids.size())) return nullptr;
  return kids[static_cast<std::size_t>(i)];
}

// Takes one name per round: "Top/Coins" looks for "Top" among the children, then "Coins" among its
// children. The first child with a matching name is followed, with no return to a later namesake
// if the rest of the path fails there. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    std::string_view part = path.substr(0, path.find('/'));
    path = path.size() > part.size() ? path.substr(part.size() + 1) : std::string_view{};
    const Transform* next = nullptr;
    for (Transform* c : cur->Kids())
      if (c->gameObject()->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const std::vector<Transform*>& siblings = parent_->Kids();
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int i) {
  if (!parent_) return;
  auto& v = parent_->Kids();
  // The index counts places once this transform is out of the list: moving A to 1 in [A, B, C]
  // gives [B, A, C].
  std::erase(v, this);
  i = std::clamp(i, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + i, this);
}

// A huge index, which the clamp brings down to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, and any ancestor matches, not just the parent.
bool Transform::IsChildOf(const Transform* t) const {
  for (const Transform* cur = this; cur; cur = cur->parent_)
    if (cur == t) return true;
  return false;
}

}  // namespace aq
