/*
 * Finds which UI element lies under a point and passes a click to its button. DrawOrder lists the
 * elements back to front, Raycast walks that list from the end, and Click and IsPointerOverUI both
 * rest on Raycast. The list is rebuilt from the world on each call, so no state is kept between
 * presses.
 */
#include "platform/ui/pointer_router.h"

#include <algorithm>

namespace aq::PointerRouter {
namespace {

// Parent first, then children in order, so a later sibling lies above an earlier one. An inactive
// object drops its whole subtree.
void Collect(Transform* t, std::vector<RectTransform*>& out) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  if (auto* rt = go->GetComponent<RectTransform>()) out.push_back(rt);
  for (Transform* c : t->children()) Collect(c, out);
}

bool IsRaycastTarget(const GameObject* go) {
  if (const auto* img = go->GetComponent<Image>(); img && img->enabled() && img->raycastTarget) return true;
  if (const auto* txt = go->GetComponent<Text>(); txt && txt->enabled() && txt->raycastTarget) return true;
  if (const auto* b = go->GetComponent<Button>(); b && b->enabled()) return true;
  return false;
}

// Disabled canvases count too, so a canvas below a disabled one is not taken for an outermost one.
bool HasCanvasAbove(const GameObject* go) {
  for (Transform* t = go->transform()->parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return true;
  return false;
}

}  // namespace

std::vector<RectTransform*> DrawOrder(const World& world) {
  // Every outermost canvas counts, wherever it hangs in the scene (a panel canvas under a
  // plain object is drawn and routed like a root canvas); a canvas inside another canvas
  // is drawn as part of that one's tree.
  std::vector<Canvas*> canvases;
  for (GameObject* go : world.Objects()) {
    if (!go->activeInHierarchy()) continue;
    auto* c = go->GetComponent<Canvas>();
    if (!c || !c->enabled() || HasCanvasAbove(go)) continue;
    canvases.push_back(c);
  }
  // The sort must be stable: canvases with equal sortingOrder keep the order of world.Objects().
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<RectTransform*> out;
  for (Canvas* c : canvases) Collect(c->transform(), out);
  return out;
}

PointerHit Raycast(const World& world, Vector2 p, Vector2 screen) {
  PointerHit hit;
  auto order = DrawOrder(world);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    GameObject* go = (*it)->gameObject();
    if (!IsRaycastTarget(go)) continue;
    // ScreenRect gives pixels with y down, the same space as p.
    if (!(*it)->ScreenRect(screen).Contains(p)) continue;
    hit.target = go;
    // The search starts at the target itself and climbs past disabled buttons, so an image inside
    // a button leads to that button.
    for (Transform* t = go->transform(); t; t = t->parent())
      if (auto* b = t->gameObject()->GetComponent<Button>(); b && b->enabled()) {
        hit.button = b;
        break;
      }
    // The first target found ends the walk even without a button, so it blocks whatever lies below
    // it.
    break;
  }
  return hit;
}

PointerHit Click(const World& world, Vector2 p, Vector2 screen) {
  PointerHit hit = Raycast(world, p, screen);
  // A button that is not interactable still appears in the hit, and the press does not fall
  // through to elements behind it.
  if (hit.button && hit.button->interactable) hit.button->Press();
  return hit;
}

bool IsPointerOverUI(const World& world, Vector2 p, Vector2 screen) { return Raycast(world, p, screen).target != nullptr; }

}  // namespace aq::PointerRouter
