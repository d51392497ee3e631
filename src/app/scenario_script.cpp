#include "app/scenario_script.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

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
  const double frames = std::round(static_cast<double>(std::max(0.0f, seconds)) / static_cast<double>(frameDt));
  if (!(frames >= 0)) return 0;
  return frames > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(frames);
}

void ScenarioContext::RunSeconds(float seconds) {
  int frames = FramesOf(seconds, frameDt);
  for (int i = 0; i < frames; ++i) Frame();
}

bool ScenarioContext::RunUntil(const std::function<bool()>& cond, float timeoutSeconds) {
  int frames = FramesOf(timeoutSeconds, frameDt);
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

GameObject* ScenarioContext::ResolveObject(const std::string& path, std::string* error) const {
  World& world = engine.world();
  if (path.empty() || path[0] != '@') {
    GameObject* go = world.FindByPath(path, true);
    if (!go && error) *error = "no object at path '" + path + "'";
    return go;
  }
  // @Type, @Type.field, @Type.field[i]
  std::string rest = path.substr(1);
  std::string typeName = rest.substr(0, rest.find('.'));
  std::string field = rest.size() > typeName.size() ? rest.substr(typeName.size() + 1) : "";
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (!type) {
    if (error) *error = "unknown component type '" + typeName + "'";
    return nullptr;
  }
  Component* c = world.FindObjectOfType(*type, false);
  if (!c) c = world.FindObjectOfType(*type, true);
  if (!c) {
    if (error) *error = "no live object carries a " + typeName;
    return nullptr;
  }
  if (field.empty()) return c->gameObject();
  int index = 0;
  if (auto lb = field.find('['); lb != std::string::npos) {
    auto rb = field.find(']', lb);
    try {
      index = std::stoi(field.substr(lb + 1, rb - lb - 1));
    } catch (...) {
      if (error) *error = "bad index in '" + path + "'";
      return nullptr;
    }
    field = field.substr(0, lb);
  }
  const FieldInfo* f = c->Type().FindField(field);
  if (!f || !f->refAt) {
    if (error) *error = typeName + " has no reference field '" + field + "'";
    return nullptr;
  }
  Object* o = f->refAt(c, index);
  if (auto* go = dynamic_cast<GameObject*>(o)) return go;
  if (auto* comp = dynamic_cast<Component*>(o)) return comp->gameObject();
  if (error) *error = typeName + "." + field + (index ? "[" + std::to_string(index) + "]" : "") + " is empty";
  return nullptr;
}

// ---------------------------------------------------------------------------
// Tokens and values

bool TokenizeScriptLine(const std::string& text, std::vector<ScriptToken>& out, std::string* error) {
  out.clear();
  std::size_t i = 0, n = text.size();
  while (i < n) {
    char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    ScriptToken t;
    if (c == '"') {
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
    } else {
      while (i < n && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') t.text += text[i++];
    }
    out.push_back(std::move(t));
  }
  return true;
}

Value ParseScriptValue(const ScriptToken& t) {
  if (t.quoted) return Value(t.text);
  const std::string& s = t.text;
  if (s == "true") return Value(true);
  if (s == "false") return Value(false);
  if (s == "null") return Value();
  if (!s.empty() && (s[0] == '[' || s[0] == '{')) {
    if (auto v = ParseJson(s)) return *v;
  }
  if (!s.empty() && (std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-' || s[0] == '+' || s[0] == '.')) {
    std::size_t used = 0;
    bool isFloat = s.find_first_of(".eE") != std::string::npos;
    try {
      if (!isFloat) {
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
static std::map<std::string, ScenarioCommand>& Table() {
  static std::map<std::string, ScenarioCommand> t;
  return t;
}
void Register(const std::string& name, ScenarioCommand command) { Table()[name] = std::move(command); }
const ScenarioCommand* Find(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : &it->second;
}
}  // namespace ScenarioCommands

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
  for (const ScriptLine& line : lines) {
    ctx.line = line.number;
    std::string key = CommandKey(line.tokens);
    const ScenarioCommand* cmd = ScenarioCommands::Find(key);
    std::size_t skip = key.find(' ') != std::string::npos ? 2 : 1;
    std::vector<ScriptToken> args(line.tokens.begin() + static_cast<long>(skip), line.tokens.end());
    std::string error;
    if (!cmd || !(*cmd)(ctx, args, &error)) {
      out << "line " << line.number << ": " << key << ": " << (error.empty() ? "bad arguments" : error) << "\n";
      out << "scenario: " << ctx.met << " passed, " << (ctx.failed + 1) << " failed\n";
      return 2;
    }
  }
  out << "scenario: " << ctx.met << " passed, " << ctx.failed << " failed\n";
  return ctx.failed == 0 ? 0 : 1;
}

}  // namespace aq
