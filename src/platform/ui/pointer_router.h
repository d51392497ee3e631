#pragma once
// Routes pointer presses to UI buttons: the topmost raycast target under the point
// takes the press; its nearest Button (itself or a parent) is pressed when interactable.
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/ui_components.h"

namespace aq {

struct PointerHit {
  GameObject* target = nullptr;  // topmost raycast target under the point
  Button* button = nullptr;      // the button that would take the press, if any
};

namespace PointerRouter {
/// Every UI element in draw order, back first: the outermost canvases (root or nested under
/// plain objects) by sorting order, equal orders in scene order, each in tree order.
std::vector<RectTransform*> DrawOrder(const World& world);
/// Topmost element under a screen point (pixels, y down).
PointerHit Raycast(const World& world, Vector2 screenPoint, Vector2 screen);
/// Presses at a point: runs the button's bindings when it is interactable. Returns the hit.
PointerHit Click(const World& world, Vector2 screenPoint, Vector2 screen);
/// True when a raycast target lies under the point.
bool IsPointerOverUI(const World& world, Vector2 screenPoint, Vector2 screen);
}  // namespace PointerRouter

}  // namespace aq
