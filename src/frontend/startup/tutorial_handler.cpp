/*
 * Schedules CallLevel3 by the name registered in Reflect, so the level scene opens 18.5 seconds
 * after Start.
 */
#include "frontend/startup/tutorial_handler.h"

#include "platform/scene/scene_system.h"

namespace aq {

AQ_DEFINE_TYPE(TutorialHandler, Behaviour)
void TutorialHandler::Reflect(TypeBuilder<TutorialHandler>& t) { t.Method("CallLevel3", &TutorialHandler::CallLevel3); }

void TutorialHandler::Start() { Invoke("CallLevel3", 18.5f); }
void TutorialHandler::CallLevel3() { SceneManager::LoadScene("Level3"); }

}  // namespace aq
