/*
 * Turns a text script into command lines and plays them against an Engine. LoadScenarioScript
 * tokenizes the file and checks each command name against one shared table, so commands outside
 * the core set must be registered before it runs. RunScenarioScript then calls the handlers in
 * order with one ScenarioContext, which advances frames and counts met and failed expectations. A
 * failed expectation lets the script go on, while a handler that returns false ends it.
 */
#include "app/scenario_script.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <fmt/format.h>

#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/engine.h"

namespace aq {

// ---------------------------------------------------------------------------
// Context

void ScenarioContext::Frame() { engine.Frame(frameDt); }

// The frames of a span of seconds, held within an int whatever the inputs.
static int FramesOf(float seconds, float frameDt) {
  // With 0 as its first argument, std::max turns a negative or NaN span into 0. The count is
  // rounded to the nearest frame: 0.5 s at 0.02 s a frame is 25.
  const double frames = std::round(static_cast<double>(std::max(0.0f, seconds)) / static_cast<double>(frameDt));
  // Written as a negated test so that NaN, the result of 0 / 0 when frameDt is zero, also ends as
  // no frames.
  if (!(frames >= 0)) return 0;
  // Converting a double outside the int range is undefined, so the limit is applied before the
  // cast.
  return frames > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(frames);
}

// A span under half a frame runs nothing: 0.005 s at 0.02 s a frame rounds to 0.
// RunAtLeastOneFrame would run one.
void ScenarioContext::RunSeconds(float seconds) {
  int frames = FramesOf(seconds, frameDt);
  for (int i = 0; i < frames; ++i) Frame();
}

void ScenarioContext::RunAtLeastOneFrame(float seconds) {
  const long frames = std::max(1L, std::lround(std::max(0.0f, seconds) / frameDt));
  for (long i = 0; i < frames; ++i) Frame();
}

bool ScenarioContext::RunUntil(const std::function<bool()>& cond, float timeoutSeconds) {
  int frames = FramesOf(timeoutSeconds, frameDt);
  // The condition is tested once more than frames are run, so the state after the last frame still
  // counts. A timeout of 0 tests once and runs no frame.
  for (int i = 0; i <= frames; ++i) {
    if (cond()) return true;
    if (i < frames) Frame();
  }
  return false;
}

void ScenarioContext::Fail(const std::string& expected, const std::string& found) {
  ++failed;
  out << "line " << line << ": expected " << expected << ", found " << found << "\n";
}

// ---------------------------------------------------------------------------
// Tokens and values

bool TokenizeScriptLine(const std::string& text, std::vector<ScriptToken>& out, std::string* error) {
  out.clear();
  std::size_t i = 0, n = text.size();
  auto space = [&](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (i < n) {
    if (space(text[i])) {
      ++i;
      continue;
    }
    // Only a '#' at the start of a token opens a comment; "a#b" keeps it as text.
    if (text[i] == '#') break;
    // One token runs to the next space; quoted pieces in it keep their spaces, so
    // "Canvas/My Panel"/[0] is one path.
    ScriptToken t;
    while (i < n && !space(text[i])) {
      if (text[i] != '"') {
        t.text += text[i++];
        continue;
      }
      // One quoted piece marks the whole token, which ParseScriptValue then takes as text, so "5"
      // in quotes is not a number. It also lets "" stand as an empty argument.
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < n) {
        if (text[i] == '\\' && i + 1 < n) {
          t.text += text[i + 1];
          i += 2;
          continue;
        }
        if (text[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        t.text += text[i++];
      }
      if (!closed) {
        if (error) *error = "a quoted argument has no closing quote";
        return false;
      }
    }
    out.push_back(std::move(t));
  }
  return true;
}

bool ScriptNumber(const ScriptToken& t, float& out, std::string* error, double lo, double hi) {
  const Value v = ParseScriptValue(t);
  const double d = v.IsNumber() ? v.AsDouble() : 0.0;
  // The float limit applies even when the caller gives no range: 1e39 fits a double but is
  // refused, since the cast below could not hold it.
  if (!v.IsNumber() || !std::isfinite(d) || d < lo || d > hi || std::fabs(d) > std::numeric_limits<float>::max()) {
    *error = "'" + t.text + "' is not a number" +
             (lo > -std::numeric_limits<double>::max() || hi < std::numeric_limits<double>::max()
                  ? " from " + fmt::format("{}", lo) + " to " + fmt::format("{}", hi)
                  : std::string());
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

// Tries the narrowest reading first and falls back to text, so this never fails. Callers that need
// a certain kind must test the result.
Value ParseScriptValue(const ScriptToken& t) {
  if (t.quoted) return Value(t.text);
  const std::string& s = t.text;
  if (s == "true") return Value(true);
  if (s == "false") return Value(false);
  if (s == "null") return Value();
  if (!s.empty() && (s[0] == '[' || s[0] == '{')) {
    // Text that merely starts like JSON and does not parse goes on to the checks below.
    if (auto v = ParseJson(s)) return *v;
  }
  if (!s.empty() && (std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-' || s[0] == '+' || s[0] == '.')) {
    std::size_t used = 0;
    bool isFloat = s.find_first_of(".eE") != std::string::npos;
    try {
      if (!isFloat) {
        // stoll stops at the first character it cannot use, so comparing used with the length
        // keeps "12abc" as text. A lone "-" or an integer too large for long long throws and also
        // ends as text.
        long long v = std::stoll(s, &used);
        if (used == s.size()) return Value(static_cast<std::int64_t>(v));
      } else {
        double d = std::stod(s, &used);
        if (used == s.size()) return Value(d);
      }
    } catch (...) {
    }
  }
  return Value(s);
}

bool ScriptValuesMatch(const Value& e, const Value& a) {
  if (e.IsNumber() && a.IsNumber()) {
    // Two integers must be equal; once either side is a float the tolerance applies, so 1 matches
    // 1.00005 but not 1.001.
    if (e.IsInt() && a.IsInt()) return e.AsInt() == a.AsInt();
    return std::fabs(e.AsDouble() - a.AsDouble()) <= 1e-4;
  }
  if (e.kind() != a.kind()) return false;
  switch (e.kind()) {
    case Value::Kind::Null: return true;
    case Value::Kind::Bool: return e.AsBool() == a.AsBool();
    case Value::Kind::String: return e.AsString() == a.AsString();
    case Value::Kind::Array:
      if (e.size() != a.size()) return false;
      for (std::size_t i = 0; i < e.size(); ++i)
        if (!ScriptValuesMatch(e[i], a[i])) return false;
      return true;
    case Value::Kind::Object:
      if (e.Keys().size() != a.Keys().size()) return false;
      for (std::size_t i = 0; i < e.Keys().size(); ++i) {
        // Members are matched by name, so their order does not matter. The size test above rules
        // out extra members on the actual side.
        const Value* other = a.Find(e.Keys()[i]);
        if (!other || !ScriptValuesMatch(e.Member(i), *other)) return false;
      }
      return true;
    default: return false;
  }
}

// ---------------------------------------------------------------------------
// Registry and running

namespace ScenarioCommands {
// Created on first use, so Register works even when called while other static objects are still
// being set up.
static std::map<std::string, ScenarioCommand>& Table() {
  static std::map<std::string, ScenarioCommand> t;
  return t;
}
void Register(const std::string& name, ScenarioCommand command) { Table()[name] = std::move(command); }
const ScenarioCommand* Find(const std::string& name) {
  auto it = Table().find(name);
  // The address stays valid when further commands are added, because std::map does not move its
  // entries.
  return it == Table().end() ? nullptr : &it->second;
}
}  // namespace ScenarioCommands

// Loading and running both build the name here so that they agree. "expect ad 2" gives "expect
// ad", while "press X" gives "press".
static std::string CommandKey(const std::vector<ScriptToken>& tokens) {
  if (tokens.empty()) return "";
  const std::string& first = tokens[0].text;
  if ((first == "expect" || first == "set" || first == "dump") && tokens.size() > 1) return first + " " + tokens[1].text;
  return first;
}

bool LoadScenarioScript(const std::string& path, std::vector<ScriptLine>& lines, std::ostream& out) {
  RegisterCoreScenarioCommands();
  std::ifstream in(path);
  if (!in) {
    out << path << ": cannot be opened\n";
    return false;
  }
  std::string text;
  int number = 0;
  // Reading goes on after a bad line, so one pass reports all of them. On false, lines still holds
  // the good ones.
  bool ok = true;
  while (std::getline(in, text)) {
    ++number;
    ScriptLine line;
    line.number = number;
    std::string error;
    if (!TokenizeScriptLine(text, line.tokens, &error)) {
      out << path << ":" << number << ": " << error << "\n";
      ok = false;
      continue;
    }
    if (line.tokens.empty()) continue;
    std::string key = CommandKey(line.tokens);
    if (!ScenarioCommands::Find(key)) {
      out << path << ":" << number << ": unknown command '" << key << "'\n";
      ok = false;
      continue;
    }
    lines.push_back(std::move(line));
  }
  return ok;
}

int RunScenarioScript(Engine& engine, const std::vector<ScriptLine>& lines, std::ostream& out, float frameDt) {
  ScenarioContext ctx(engine, out, frameDt);
  if (const AudioSystem* audio = engine.world().GetSystem<AudioSystem>())
    if (const NullAudioBackend* rec = audio->Recorder()) ctx.soundTimeAtStart = rec->Time();
  for (const ScriptLine& line : lines) {
    ctx.line = line.number;
    std::string key = CommandKey(line.tokens);
    const ScenarioCommand* cmd = ScenarioCommands::Find(key);
    std::size_t skip = key.find(' ') != std::string::npos ? 2 : 1;
    std::vector<ScriptToken> args(line.tokens.begin() + static_cast<long>(skip), line.tokens.end());
    std::string error;
    if (!cmd || !(*cmd)(ctx, args, &error)) {
      out << "line " << line.number << ": " << key << ": " << (error.empty() ? "bad arguments" : error) << "\n";
      // The command that stopped the script is not in ctx.failed, hence the 1 added. Later lines
      // do not run.
      out << "scenario: " << ctx.met << " passed, " << (ctx.failed + 1) << " failed\n";
      return 2;
    }
  }
  out << "scenario: " << ctx.met << " passed, " << ctx.failed << " failed\n";
  return ctx.failed == 0 ? 0 : 1;
}

}  // namespace aq
