/*
 * Schedules its object's removal when the component starts, counting a negative delay as zero.
 */
#include "platform/packages/fx/destroy_after.h"

#include <algorithm>

#include "platform/core/world.h"

namespace aq {

AQ_DEFINE_TYPE(DestroyAfter, Behaviour)
void DestroyAfter::Reflect(TypeBuilder<DestroyAfter>& t) { t.Field("seconds", &DestroyAfter::seconds); }

void DestroyAfter::Start() { Destroy(gameObject(), std::max(seconds, 0.0f)); }

}  // namespace aq
