// Scenario script text: loaded through the script reader (tokens, commands, line
// numbers), and every token read as a value and compared with itself.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/scenario_script.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  aq::LogSink::SetEcho(false);
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("aq-fuzz-script-" + std::to_string(getpid()) + ".aqs")).string();
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  std::vector<aq::ScriptLine> lines;
  std::ostringstream out;
  (void)aq::LoadScenarioScript(path, lines, out);
  for (const aq::ScriptLine& line : lines) {
    for (const aq::ScriptToken& token : line.tokens) {
      const aq::Value v = aq::ParseScriptValue(token);
      (void)aq::ScriptValuesMatch(v, v);
      (void)v.ToJson();
    }
  }
  return 0;
}
