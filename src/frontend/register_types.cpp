#include "frontend/register_types.h"

#include "platform/core/reflection.h"

namespace aq {

void RegisterFrontendTypes() {}

}  // namespace aq
