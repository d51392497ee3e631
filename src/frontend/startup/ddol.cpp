/*
 * Hands its whole object, not just this component, to DontDestroyOnLoad on Awake.
 */
#include "frontend/startup/ddol.h"

#include "platform/core/world.h"

namespace aq {

AQ_DEFINE_TYPE(DDOL, Behaviour)
void DDOL::Reflect(TypeBuilder<DDOL>&) {}

void DDOL::Awake() { DontDestroyOnLoad(gameObject()); }

}  // namespace aq
