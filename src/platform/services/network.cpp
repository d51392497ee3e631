/*
 * Lets a forced answer, even false, replace the machine's own.
 */
#include "platform/services/network.h"

namespace aq {

bool Network::IsReachable() const { return override_.has_value() ? *override_ : QueryReachable(); }

}  // namespace aq
