#pragma once
// Scenario scripts: one command per line that drive the headless game and check what
// a player would see. Later layers add commands through RegisterCommand.
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/reflection.h"
#include "platform/core/value.h"

namespace aq {

class Engine;
class GameObject;

struct ScriptToken {
  std::string text;
  bool quoted = false;
};

struct ScriptLine {
  int number = 0;
  std::vector<ScriptToken> tokens;
};

/// What a command handler works with.
class ScenarioContext {
 public:
  ScenarioContext(Engine& engine, std::ostream& out, float frameDt) : engine(engine), out(out), frameDt(frameDt) {}

  Engine& engine;
  std::ostream& out;
  float frameDt;
  int line = 0;
  int met = 0;
  int failed = 0;

  /// Runs frames for seconds of loop time.
  void RunSeconds(float seconds);
  /// Runs frames for seconds of loop time, at least one frame (a hold always shows).
  void RunAtLeastOneFrame(float seconds);
  /// Runs frames until cond() holds or the timeout passes; true when it held.
  bool RunUntil(const std::function<bool()>& cond, float timeoutSeconds);
  void Frame();
  /// Records a met expectation.
  void Pass() { ++met; }
  /// Records a failed expectation with what was expected and found.
  void Fail(const std::string& expected, const std::string& found);

  /// Resolves a script path to an object: "Canvas/Play", "@Type", "@Type.field",
  /// "@Type.field[2]", "@Type.records[0].target", and after any of them child steps
  /// "/Name" or "/[i]" (the i-th child, from 0).
  GameObject* ResolveObject(const std::string& path, std::string* error) const;
  /// The component of the type on the object at path. "@Type" also reaches a record that
  /// lives outside every scene through the type's static accessor (Preferences.Instance).
  Component* ResolveComponent(const std::string& path, const TypeInfo& type, std::string* error) const;
  /// A read context whose reference values are script paths (so "@Turret" or
  /// "Canvas/Panel" can be given where a reference is expected).
  [[nodiscard]] ReadContext ReadContextFor(const std::string& what) const;

  /// Time of the headless sound record when the script began; sound checks count plays from it.
  double soundTimeAtStart = 0;
  /// Values kept by "remember NAME ...", compared with "=NAME" / "!=NAME".
  std::map<std::string, Value> remembered;
};

/// A command: false with *error for bad arguments (the script stops with the line number).
using ScenarioCommand = std::function<bool(ScenarioContext&, const std::vector<ScriptToken>& args, std::string* error)>;

/// Sets *error to "usage: " + usage and returns false, for a command's bad arguments.
inline bool UsageError(std::string* error, const std::string& usage) {
  *error = "usage: " + usage;
  return false;
}

namespace ScenarioCommands {
/// Adds a command under a name ("press") or an expectation under "expect NAME" ("expect ad").
void Register(const std::string& name, ScenarioCommand command);
const ScenarioCommand* Find(const std::string& name);
}  // namespace ScenarioCommands

/// Splits a line into tokens; '#' starts a comment, double quotes keep spaces.
bool TokenizeScriptLine(const std::string& text, std::vector<ScriptToken>& out, std::string* error);
/// A finite number argument within [lo, hi]; false with *error naming the token.
bool ScriptNumber(const ScriptToken& token, float& out, std::string* error,
                  double lo = -std::numeric_limits<double>::max(), double hi = std::numeric_limits<double>::max());
/// A token as a value: true/false, integers, numbers, JSON arrays/objects, or text.
Value ParseScriptValue(const ScriptToken& token);
/// Compares an expected value with an actual one (floats within 1e-4).
bool ScriptValuesMatch(const Value& expected, const Value& actual);

/// Reads and checks a script file; false with errors written to out.
bool LoadScenarioScript(const std::string& path, std::vector<ScriptLine>& lines, std::ostream& out);
/// Runs a checked script; returns the process exit code (0 when every expectation was met).
int RunScenarioScript(Engine& engine, const std::vector<ScriptLine>& lines, std::ostream& out, float frameDt);

/// Registers the built-in commands (idempotent).
void RegisterCoreScenarioCommands();
/// Registers the commands of the engine packages and game layers (ads, sound, input...);
/// each package adds one call in scenario_package_commands.cpp.
void RegisterPackageScenarioCommands();

}  // namespace aq
