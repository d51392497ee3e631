#pragma once
// Runs scenario-script text on a test engine, as the headless runner runs a file.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/scenario_script.h"

namespace aq::test {

/// Writes text to dir/test.aqs, loads and runs it. Returns the exit code, or -1 when the
/// script does not load; *out gets what the script printed.
inline int RunScriptText(Engine& engine, const std::filesystem::path& dir, const std::string& text, std::string* out) {
  const auto path = dir / "test.aqs";
  std::ofstream(path) << text;
  std::vector<ScriptLine> lines;
  std::ostringstream printed;
  int code = -1;
  if (LoadScenarioScript(path.string(), lines, printed)) code = RunScenarioScript(engine, lines, printed, 1.0f / 60.0f);
  *out = printed.str();
  return code;
}

}  // namespace aq::test
