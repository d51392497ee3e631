/*
 * Reads the shown index from the store page every frame and rewrites both texts from it, so the
 * page never has to notify the caption. Without a page the texts are left alone.
 */
#include "frontend/store/gorilla_caption.h"

#include "frontend/store/boat_selection_page_handler.h"

namespace aq {

AQ_DEFINE_TYPE(GorillaCaption, Behaviour)
void GorillaCaption::Reflect(TypeBuilder<GorillaCaption>& t) {
  t.Field("names", &GorillaCaption::names).Field("nameText", &GorillaCaption::nameText).Field("specialText", &GorillaCaption::specialText);
}

void GorillaCaption::LateUpdate() {
  const BoatSelectionPageHandler* page = BoatSelectionPageHandler::Instance();
  if (!page) return;
  const int shown = page->ShownGorilla();
  if (nameText) {
    // The sign is tested before the cast, since a negative int would turn into a huge size. With
    // three names, index 3 falls back to "GORILLA 4".
    const bool named = shown >= 0 && static_cast<std::size_t>(shown) < names.size();
    nameText->text = named ? names[static_cast<std::size_t>(shown)] : "GORILLA " + std::to_string(shown + 1);
  }
  // The level starts the chosen gorilla with its index + 1 special attacks.
  if (specialText) specialText->text = "SPECIAL ATTACKS: " + std::to_string(shown + 1);
}

}  // namespace aq
