/*
 * Finds the collider under the pointer by a ray from the main camera and tells its receivers about
 * enter, exit and press. InputSample compares the new collider with hovered_, while receivers_
 * keeps who was told of the enter, so that the same objects hear the exit.
 */
#include "platform/input/collider_pointer_events.h"

#include "platform/core/screen.h"
#include "platform/graphics/camera.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_system.h"

namespace aq {

Collider* ColliderPointerEvents::ColliderUnder(const InputSystem& input) const {
  if (input.IsBlocked()) return nullptr;
  Camera* cam = Camera::main();
  auto* physics = world_.GetSystem<PhysicsSystem>();
  if (!cam || !physics) return nullptr;
  // The input keeps pixels from the top-left; cameras take them from the bottom-left.
  const Vector2 p = input.MousePosition();
  // With a screen 720 high, a pointer 100 from the top becomes 620 from the bottom.
  const Ray ray = cam->ScreenPointToRay({p.x, Screen::size().y - p.y});
  const auto hit = physics->Raycast(ray.origin, ray.direction, cam->farClipPlane, kAllLayers, /*triggers=*/true);
  return hit ? hit->collider : nullptr;
}

void ColliderPointerEvents::Send(const std::vector<Ref<GameObject>>& receivers, void (Behaviour::*hook)()) {
  for (const Ref<GameObject>& r : receivers) PhysicsSystem::SendTo(r.Get(), [hook](Behaviour& b) { (b.*hook)(); });
}

void ColliderPointerEvents::InputSample() {
  const InputSystem* input = world_.GetSystem<InputSystem>();
  if (!input) return;
  Collider* now = ColliderUnder(*input);
  const bool wasOver = !receivers_.empty();
  // Once the hovered collider is destroyed, hovered_ reads null and equals a null now; receivers_
  // still being filled is what reveals the loss.
  if (now != hovered_.Get() || (wasOver && !hovered_)) {
    // Those who heard the pointer come hear it leave, even when the collider is gone.
    Send(receivers_, &Behaviour::OnMouseExit);
    hovered_ = now;
    receivers_.clear();
    for (GameObject* go : PhysicsSystem::Receivers(now)) receivers_.emplace_back(go);
    Send(receivers_, &Behaviour::OnMouseEnter);
  }
  // Tested after the enter step, so a press in the frame of arrival is heard after OnMouseEnter.
  if (hovered_ && input->GetKeyDown(KeyCode::Mouse0)) Send(receivers_, &Behaviour::OnMouseDown);
}

}  // namespace aq
