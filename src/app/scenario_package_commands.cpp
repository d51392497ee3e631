#include "app/scenario_script.h"

namespace aq {

void RegisterEngineScenarioCommands();
void RegisterAdScenarioCommands();

void RegisterPackageScenarioCommands() {
  RegisterEngineScenarioCommands();
  RegisterAdScenarioCommands();
}

}  // namespace aq
