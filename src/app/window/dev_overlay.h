#pragma once
// Developer overlay (F1): frame rate and time, the scene tree, an inspector of the
// selected object's components read from the reflection tables, and the log.
#include "platform/core/ref.h"

namespace aq {

class World;
class GameObject;
class Transform;

class DevOverlay {
 public:
  void Toggle() { visible_ = !visible_; }
  [[nodiscard]] bool Visible() const { return visible_; }
  /// Builds the ImGui windows for this frame; frameSeconds is the last real frame time.
  void Draw(World& world, float frameSeconds);

 private:
  void TreeNode(Transform* t);
  void Inspector();
  bool visible_ = false;
  Ref<GameObject> selected_;
  float smoothedFrame_ = 1.0f / 60.0f;
};

}  // namespace aq
