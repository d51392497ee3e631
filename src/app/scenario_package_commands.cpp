#include "app/scenario_script.h"

namespace aq {

void RegisterEngineScenarioCommands();
void RegisterAdScenarioCommands();
void RegisterKeyScenarioCommands();

void RegisterPackageScenarioCommands() {
  RegisterEngineScenarioCommands();
  RegisterAdScenarioCommands();
  RegisterKeyScenarioCommands();
}

}  // namespace aq
