/*
 * Calls the four package registration functions in turn, declaring each here so that no package
 * header is included.
 */
#include "app/scenario_script.h"

namespace aq {

void RegisterEngineScenarioCommands();
void RegisterAdScenarioCommands();
void RegisterInputScenarioCommands();
void RegisterDailyScenarioCommands();

void RegisterPackageScenarioCommands() {
  RegisterEngineScenarioCommands();
  RegisterAdScenarioCommands();
  RegisterInputScenarioCommands();
  RegisterDailyScenarioCommands();
}

}  // namespace aq
