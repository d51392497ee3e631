/*
 * Registers the wheel's single component type with the reflection system.
 */
#include "platform/packages/wheel/register_wheel_types.h"

#include "platform/packages/wheel/wheel_of_fortune.h"

namespace aq {

void RegisterWheelTypes() { RegisterType<WheelOfFortune>(); }

}  // namespace aq
