/*
 * Deactivates its object on Awake unless a current engine exists with its developer option set; a
 * missing engine counts as off.
 */
#include "frontend/developer_only.h"

#include "platform/core/game_object.h"
#include "platform/engine.h"

namespace aq {

AQ_DEFINE_TYPE(DeveloperOnly, Behaviour)
void DeveloperOnly::Reflect(TypeBuilder<DeveloperOnly>&) {}

void DeveloperOnly::Awake() {
  const Engine* engine = Engine::Current();
  if (!engine || !engine->options().developer) gameObject()->SetActive(false);
}

}  // namespace aq
