#include "progress/register_types.h"

#include "platform/core/reflection.h"

namespace aq {

void RegisterProgressTypes() {}

}  // namespace aq
