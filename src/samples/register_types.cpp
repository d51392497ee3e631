#include "samples/register_types.h"

#include "platform/core/reflection.h"

namespace aq {

void RegisterSamplesTypes() {}

}  // namespace aq
