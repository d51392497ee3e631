#include "level/flow/pause_key.h"

#include "level/flow/in_game_ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"

namespace aq {

AQ_DEFINE_TYPE(PauseKey, Behaviour)
void PauseKey::Reflect(TypeBuilder<PauseKey>& t) { t.Field("buttonName", &PauseKey::buttonName); }

void PauseKey::Update() {
  if (!Input::GetButtonDown(buttonName)) return;
  InGameUIManager* level = InGameUIManager::Instance();
  if (!level) return;
  // Only a level in play pauses; the result panels keep their own buttons.
  if (level->HasFailed() || level->HasSucceeded()) return;
  const GameObject* pause = level->PauseScreen.Get();
  if (pause && pause->activeSelf()) level->ResumePress();
  else level->PausePress();
}

}  // namespace aq
