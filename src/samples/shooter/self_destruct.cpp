/*
 * Sets an end time of the current time plus lifeTime in Start, and destroys the object in the
 * first Update that reaches it.
 */
#include "samples/shooter/self_destruct.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace aq {

AQ_DEFINE_TYPE(SelfDestruct, Behaviour)
void SelfDestruct::Reflect(TypeBuilder<SelfDestruct>& t) {
  t.Field("lifeTime", &SelfDestruct::lifeTime).Field("dieTime", &SelfDestruct::dieTime);
}

void SelfDestruct::Start() { dieTime = static_cast<float>(Time::time()) + lifeTime; }

void SelfDestruct::Update() {
  if (static_cast<float>(Time::time()) >= dieTime) Destroy(gameObject());
}

}  // namespace aq
