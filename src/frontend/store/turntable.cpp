/*
 * Turns the object by rate times frame time, so the default 30 gives a full turn in 12 seconds
 * whatever the frame rate.
 */
#include "frontend/store/turntable.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace aq {

AQ_DEFINE_TYPE(Turntable, Behaviour)
void Turntable::Reflect(TypeBuilder<Turntable>& t) { t.Field("degreesPerSecond", &Turntable::degreesPerSecond); }

void Turntable::Update() { transform()->Rotate({0, degreesPerSecond * Time::deltaTime(), 0}, Space::World); }

}  // namespace aq
