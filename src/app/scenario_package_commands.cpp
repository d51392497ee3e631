#include "app/scenario_script.h"

namespace aq {

void RegisterPackageScenarioCommands() {}

}  // namespace aq
