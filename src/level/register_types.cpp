#include "level/register_types.h"

#include "level/radar/ui_radar_v3.h"
#include "platform/core/reflection.h"

namespace aq {

void RegisterLevelTypes() {
  UIRadarV3::RegisterEnums();
  RegisterType<UIRadarV3>();
}

}  // namespace aq
