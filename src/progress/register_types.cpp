/*
 * Enters Preferences in the type registry through its reflected description.
 */
#include "progress/register_types.h"

#include "platform/core/reflection.h"
#include "progress/preferences.h"

namespace aq {

void RegisterProgressTypes() { RegisterType<Preferences>(); }

}  // namespace aq
