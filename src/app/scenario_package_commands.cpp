#include "app/scenario_script.h"

namespace aq {

void RegisterEngineScenarioCommands();
void RegisterAdScenarioCommands();
void RegisterDailyScenarioCommands();

void RegisterPackageScenarioCommands() {
  RegisterEngineScenarioCommands();
  RegisterAdScenarioCommands();
  RegisterDailyScenarioCommands();
}

}  // namespace aq
