#pragma once
// Transform: position, rotation and scale of a game object relative to its parent,
// and the parent/children hierarchy. Every game object has exactly one.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"

namespace aq {

enum class Space { Self, World };

class Transform : public Component {
  AQ_COMPONENT(Transform)

  // Loaders fill these before the object is in the world; at run time set them through
  // SetLocalPosition and the other setters, so the physics hears of the move.
  Vector3 localPosition{0};
  Quaternion localRotation{1, 0, 0, 0};
  Vector3 localScale{1};

  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);

  [[nodiscard]] Vector3 position() const;
  void SetPosition(const Vector3& p);
  [[nodiscard]] Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  [[nodiscard]] Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& e);
  [[nodiscard]] Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& e);
  /// Scale in world space (product of the chain; rotation ignored).
  [[nodiscard]] Vector3 lossyScale() const;
  /// position(), rotation() and lossyScale() at once, for one walk up the chain.
  void GetWorldPose(Vector3& position, Quaternion& rotation, Vector3& scale) const;

  [[nodiscard]] Vector3 forward() const;
  [[nodiscard]] Vector3 right() const;
  [[nodiscard]] Vector3 up() const;
  /// Turns so forward points along dir; a zero direction keeps the rotation.
  void SetForward(const Vector3& dir);

  [[nodiscard]] glm::mat4 localToWorldMatrix() const;
  [[nodiscard]] Vector3 TransformPoint(const Vector3& p) const;
  [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& p) const;
  [[nodiscard]] Vector3 TransformDirection(const Vector3& d) const;
  [[nodiscard]] Vector3 InverseTransformDirection(const Vector3& d) const;

  /// Turns to look at a point; looking at its own position keeps the rotation.
  void LookAt(const Vector3& worldPoint, const Vector3& up = Vec3::up);
  void LookAt(const Transform& target, const Vector3& up = Vec3::up) { LookAt(target.position(), up); }
  /// Rotates by Euler angles in degrees.
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void Translate(const Vector3& delta, Space space = Space::Self);

  [[nodiscard]] Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  [[nodiscard]] int childCount() const { return static_cast<int>(Kids().size()); }
  /// Child i, or nullptr outside 0..childCount-1.
  [[nodiscard]] Transform* GetChild(int i) const;
  [[nodiscard]] const std::vector<Transform*>& children() const { return Kids(); }
  /// Descendant by path of names ("Top/Coins"), or nullptr.
  [[nodiscard]] Transform* Find(std::string_view path) const;
  [[nodiscard]] int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsLastSibling();
  [[nodiscard]] Transform* root() const;
  [[nodiscard]] bool IsChildOf(const Transform* t) const;

 private:
  friend class GameObject;
  friend class World;
  friend class TransformChanges;
  // Tells the world's change list that this transform (and so its subtree) moved.
  void Changed();
  // The children, once those taken from the front have been dropped. Every read goes here.
  std::vector<Transform*>& Kids() const;
  // Takes a child out of the list; in constant time when it is the first, as when the
  // children of a dying parent die in order.
  void RemoveChild(const Transform* child);
  // The world pose as last worked out, with what it was worked out from: the local fields
  // (compared bit for bit, so a write straight into them is seen) and the parent's pose by
  // its stamp. A read up an unmoved chain only compares; the results are those of working
  // the pose out again. Made on the first read through a chain: a root read on its own
  // needs none, and most objects are such roots, kept small. Transforms are read on the
  // game's thread only, so the reads may fill it in.
  struct WorldPose {
    Vector3 fromPosition{0};
    Quaternion fromRotation{1, 0, 0, 0};
    Vector3 fromScale{1};
    const Transform* fromParent = nullptr;
    std::uint64_t fromParentStamp = 0;
    std::uint64_t stamp = 0;  // unique to each working out; 0 before the first
    glm::mat4 matrix{1.0f};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1};
  };
  const WorldPose& CurrentWorldPose() const;
  mutable std::unique_ptr<WorldPose> worldPose_;
  Transform* parent_ = nullptr;
  mutable std::vector<Transform*> children_;
  // Leading entries already taken out, dropped on the next read. With the flag beside it in
  // one word: every object has a transform, so its size tells in walks over many objects.
  mutable std::uint32_t takenFront_ = 0;
  bool changeQueued_ = false;  // in the world's change list
};

}  // namespace aq
