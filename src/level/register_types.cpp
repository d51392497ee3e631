#include "level/register_types.h"

#include "platform/core/reflection.h"

namespace aq {

void RegisterLevelTypes() {}

}  // namespace aq
