/*
 * Keeps the barrel demo's running count and writes it to an optional label. Callers get the
 * controller through Find, then report each barrel with BarrelDestroyed.
 */
#include "platform/packages/shooter_kit/barrel_game_controller.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace aq {

AQ_DEFINE_TYPE(BarrelGameController, Behaviour)
void BarrelGameController::Reflect(TypeBuilder<BarrelGameController>& t) {
  t.Field("barrelsDestroyed", &BarrelGameController::barrelsDestroyed)
      .Field("countText", &BarrelGameController::countText)
      .Method("BarrelDestroyed", &BarrelGameController::BarrelDestroyed);
}

// Gives nullptr when there is no world, no tagged object, or no controller on that object, so
// callers must test the result.
BarrelGameController* BarrelGameController::Find() {
  World* w = World::CurrentOrNull();
  GameObject* go = w ? w->FindWithTag("GameController") : nullptr;
  return go ? go->GetComponent<BarrelGameController>() : nullptr;
}

void BarrelGameController::BarrelDestroyed() {
  barrelsDestroyed = Math::SaturatingAdd(barrelsDestroyed, 1);
  if (Text* label = countText.Get()) label->text = "Barrels " + std::to_string(barrelsDestroyed);
}

}  // namespace aq
