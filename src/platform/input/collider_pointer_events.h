#pragma once
// Pointer events on 3D colliders: each frame the pointer's position is cast through the
// main camera; the behaviours of the collider it meets (and of its rigid body's object,
// when that is another one) hear OnMouseEnter when the pointer comes over it, OnMouseExit
// when it leaves (or the collider goes), and OnMouseDown when a press begins over it.
// UI elements do not block these rays: handlers check IsPointerOverUI where they care.
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/colliders.h"

namespace aq {

class InputSystem;

class ColliderPointerEvents final : public System {
 public:
  explicit ColliderPointerEvents(World& world) : world_(world) {}

  /// Runs after the input system has taken the frame's events.
  void InputSample() override;
  /// The collider under the pointer since the last frame's input step, or nullptr.
  [[nodiscard]] Collider* Hovered() const { return hovered_.Get(); }

 private:
  [[nodiscard]] Collider* ColliderUnder(const InputSystem& input) const;
  static void Send(const std::vector<Ref<GameObject>>& receivers, void (Behaviour::*hook)());
  World& world_;
  Ref<Collider> hovered_;
  std::vector<Ref<GameObject>> receivers_;  // who heard OnMouseEnter
};

}  // namespace aq
