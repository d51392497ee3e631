/*
 * Remembers the button under a press and fires it only when the release hits that button while it
 * is interactable.
 */
#include "app/window/pointer_press.h"

#include "platform/core/screen.h"
#include "platform/ui/pointer_router.h"

namespace aq {

void PointerPress::Down(const World& w, Vector2 p) { pressed_ = PointerRouter::Raycast(w, p, Screen::size()).button; }

void PointerPress::Up(const World& w, Vector2 p) {
  // The stored button is cleared before Press runs, so one Down gives at most one press.
  Ref<Button> pressed = pressed_;
  pressed_.Reset();
  PointerHit hit = PointerRouter::Raycast(w, p, Screen::size());
  if (hit.button && hit.button == pressed.Get() && hit.button->interactable) hit.button->Press();
}

}  // namespace aq
