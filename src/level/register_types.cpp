#include "level/register_types.h"

#include "level/inhabitants/enemy.h"
#include "level/inhabitants/roam_anim1.h"
#include "platform/core/reflection.h"

namespace aq {

void RegisterLevelTypes() {
  RegisterType<RoamAnim1>();
  RegisterType<Enemy>();
}

}  // namespace aq
