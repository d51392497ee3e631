#include "app/scenario_script.h"

namespace aq {

void RegisterEngineScenarioCommands();
void RegisterAdScenarioCommands();
void RegisterInputScenarioCommands();

void RegisterPackageScenarioCommands() {
  RegisterEngineScenarioCommands();
  RegisterAdScenarioCommands();
  RegisterInputScenarioCommands();
}

}  // namespace aq
