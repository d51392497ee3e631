// The built-in scenario commands: time, scenes, pointer presses, network, clock,
// stored keys, fields, calls, the log and dumps.
#include <iostream>
#include <optional>
#include <limits>
#include <sstream>

#include "app/scenario_member.h"
#include "app/scenario_script.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/engine.h"
#include "platform/services/date_text.h"
#include "platform/services/services.h"
#include "platform/store/active_store.h"
#include "platform/ui/pointer_router.h"

namespace aq {
namespace {

using Args = std::vector<ScriptToken>;

// Callers run this first and stop on false, which is what allows them to index the arguments
// afterwards without checking the size again.
bool Arity(const Args& a, std::size_t lo, std::size_t hi, std::string* error, const char* usage) {
  if (a.size() < lo || a.size() > hi) {
    *error = std::string("usage: ") + usage;
    return false;
  }
  return true;
}

// Most arguments any listed operation takes.
constexpr std::size_t kMaxCallArguments = 8;

// A count: a whole number from 0.
bool Count(const ScriptToken& t, long long& out, std::string* error) {
  Value v = ParseScriptValue(t);
  if (!v.IsInt() || v.AsInt() < 0) {
    *error = "'" + t.text + "' is not a count (a whole number from 0)";
    return false;
  }
  out = v.AsInt();
  return true;
}

// Seconds of a wait: from 0 up to the longest wait whose frames an int counts.
bool Seconds(const ScriptToken& t, float& out, std::string* error) {
  const Value v = ParseScriptValue(t);
  // Only finite numbers are compared with the limit. Text, infinity and NaN go on to ScriptNumber,
  // which judges them and words the error.
  if (v.IsNumber() && std::isfinite(v.AsDouble()) && v.AsDouble() > ScenarioContext::kMaxWaitSeconds) {
    *error = "'" + t.text + "' is longer than the longest wait (" +
             std::to_string(static_cast<long long>(ScenarioContext::kMaxWaitSeconds)) + " s)";
    return false;
  }
  return ScriptNumber(t, out, error, 0);
}

// Splits "Type.member" into its parts.
bool TypeMember(const std::string& s, const TypeInfo*& type, std::string& member, std::string* error) {
  // Splits at the first dot, so "Door.a.b" gives the type Door and the member "a.b".
  auto dot = s.find('.');
  if (dot == std::string::npos) {
    *error = "'" + s + "' should be Type.member";
    return false;
  }
  type = TypeRegistry::Find(s.substr(0, dot));
  member = s.substr(dot + 1);
  if (!type) {
    *error = "unknown component type '" + s.substr(0, dot) + "'";
    return false;
  }
  return true;
}

// The component named by "Type.member" at path; member gets the member name.
Component* ComponentAt(ScenarioContext& c, const std::string& path, const std::string& typeMember, std::string& member,
                       std::string* error) {
  const TypeInfo* type;
  if (!TypeMember(typeMember, type, member, error)) return nullptr;
  return c.ResolveComponent(path, *type, error);
}

// The member "Type.member" of the component at path; nullopt with *error, and *noObject
// set when it is the object that is missing (not the member). A static member named
// through "@Type" of its own type needs no live object ("@ScreenBloodOverlay").
std::optional<ScenarioMember> MemberAt(ScenarioContext& c, const std::string& path, const std::string& typeMember,
                                       std::string* error, bool* noObject = nullptr) {
  std::string member;
  const TypeInfo* type;
  if (noObject) *noObject = false;
  if (!TypeMember(typeMember, type, member, error)) return std::nullopt;
  // With a live component the outcome rests on the member alone, and noObject stays false even if
  // the member is unknown.
  if (Component* comp = c.ResolveComponent(path, *type, error)) return ScenarioMember::Find(*comp, member, error);
  std::string notStatic;
  // Reached only when no component was found. A failed static lookup writes to notStatic, so
  // *error still tells why the object could not be resolved.
  if (path == "@" + type->name)
    if (auto m = ScenarioMember::FindStatic(*type, member, &notStatic)) return m;
  if (noObject) *noObject = true;
  return std::nullopt;
}

// These words must stay the same as those of ValueKindText, since "expect pref" compares the two
// results as text.
std::string KindText(StoreKind k) {
  switch (k) {
    case StoreKind::Int: return "integer";
    case StoreKind::Float: return "float";
    case StoreKind::Text: return "text";
  }
  return "?";
}

// Integers are tested first because IsNumber may hold for them too. Whatever is not a number
// counts as text.
std::string ValueKindText(const Value& v) {
  if (v.IsInt()) return "integer";
  if (v.IsNumber()) return "float";
  return "text";
}

// Shared by click and tap, which differ only in how a press that lands nowhere is treated: click
// records a failed check, tap prints a line and goes on. Both return true in that case, as false
// is kept for a malformed command.
bool DoPress(ScenarioContext& c, const Args& a, std::string* error, bool mustReach) {
  if (!Arity(a, 1, 1, error, mustReach ? "click PATH" : "tap PATH")) return false;
  std::string why;
  GameObject* go = c.ResolveObject(a[0].text, &why);
  auto fail = [&](const std::string& found) {
    if (mustReach) {
      c.Fail("a press to reach '" + a[0].text + "'", found);
    } else {
      c.out << "line " << c.line << ": tap on '" << a[0].text << "' reached nothing: " << found << "\n";
    }
    return true;
  };
  if (!go) return fail(why);
  if (!go->activeInHierarchy()) return fail("it is inactive");
  auto* rt = go->GetComponent<RectTransform>();
  if (!rt) return fail("it has no RectTransform");
  Vector2 screen = Screen::size();
  Rect r = rt->ScreenRect(screen);
  Vector2 centre = r.center();
  // Looks up what a pointer would hit at the object's centre before pressing, so that a covered
  // button is reported and not pressed through whatever lies on top.
  PointerHit hit = PointerRouter::Raycast(c.engine.world(), centre, screen);
  Button* own = go->GetComponent<Button>();
  // A path may name a part of a button, such as its label. The nearest button above it then counts
  // as the one meant, and the press is accepted if the hit belongs to that same button.
  if (!own) own = go->GetComponentInParent<Button>();
  if (!hit.target) return fail("nothing under its centre");
  if (!hit.button || hit.button != own) return fail("'" + hit.target->Path() + "' covers it");
  if (!hit.button->interactable) return fail("the button is not interactable");
  // Presses at the same point and screen size as the lookup above, so the checks just made apply
  // to this press.
  PointerRouter::Click(c.engine.world(), centre, screen);
  if (mustReach) c.Pass();
  return true;
}

// One comparison of a member with a written or remembered value, as expect field and
// wait-field make it: Prepare reads the line once, Evaluate compares the value now.
struct FieldCheck {
  enum class Outcome { Holds, Differs, BadLine };
  // Both pointers refer to data owned elsewhere, the argument list and the context's remembered
  // values. A check must therefore not outlive the command that prepared it.
  const Args* args = nullptr;
  const Value* remembered = nullptr;
  bool negate = false;
  std::string expected, found;

  // Finds bad type names and unknown remembered names before a frame is run, so wait-field does
  // not spend its waiting time on a line that can never hold. Whether the member exists is left to
  // Evaluate, which needs the object for that.
  bool Prepare(ScenarioContext& c, const Args& a, std::string* error) {
    args = &a;
    const TypeInfo* type;
    std::string memberText;
    if (!TypeMember(a[1].text, type, memberText, error)) return false;
    // A remembered value is named unquoted after = or !=.
    const std::string& w = a[2].text;
    // "!=hp" sets negate and looks up "hp" from position 2; "=hp" looks it up from position 1. A
    // quoted "=hp" is plain text to compare with.
    negate = !a[2].quoted && w.rfind("!=", 0) == 0;
    const bool recall = !a[2].quoted && (negate || w.rfind('=', 0) == 0);
    if (recall) {
      auto it = c.remembered.find(w.substr(negate ? 2 : 1));
      if (it == c.remembered.end()) {
        *error = "nothing remembered as '" + w.substr(negate ? 2 : 1) + "'";
        return false;
      }
      remembered = &it->second;
    }
    // Stands in the failure message if Evaluate finds no object or cannot read the member, and is
    // replaced once the wanted value is known.
    expected = a[1].text + " = " + w;
    return true;
  }

  // Looks the member up anew on each call, so wait-field may begin before the object exists and
  // follows it if it is replaced. Differs is an answer that can change with time, whereas BadLine
  // ends the command.
  Outcome Evaluate(ScenarioContext& c, std::string* error) {
    const Args& a = *args;
    std::string why;
    bool noObject = false;
    auto member = MemberAt(c, a[0].text, a[1].text, &why, &noObject);
    if (!member) {
      // No object to read from is a failed expectation; no such member is a bad line.
      if (!noObject) {
        *error = why;
        return Outcome::BadLine;
      }
      found = why;
      return Outcome::Differs;
    }
    auto have = member->Read(&why);
    if (!have) {
      found = why;
      return Outcome::Differs;
    }
    std::optional<Value> want;
    if (remembered) {
      // A remembered value came from a member's Read and is compared as it is. A written one first
      // goes through the member's Normalise, and a value refused there makes the line bad.
      want = *remembered;
    } else {
      ReadContext ctx = c.ReadContextFor(a[1].text);
      want = member->Normalise(ParseScriptValue(a[2]), ctx);
      if (!want) {
        *error = ctx.error;
        return Outcome::BadLine;
      }
    }
    expected = a[1].text + (negate ? " != " : " = ") + want->ToJson();
    found = have->ToJson();
    // The comparison flips the result when negate is set: a match holds for "=" and differs for
    // "!=", and a mismatch the other way round.
    return ScriptValuesMatch(*want, *have) != negate ? Outcome::Holds : Outcome::Differs;
  }
};

// Prints one line per object and then its children, two spaces deeper per level, for example "  +
// Door [Exit] {Lock, Button}" at depth 1. The sign shows the object's own active flag, so an
// active child below an inactive parent still gets "+".
void DumpTree(std::ostream& out, Transform* t, int depth) {
  GameObject* go = t->gameObject();
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << (go->activeSelf() ? "+ " : "- ") << go->name;
  if (go->tag() != "Untagged") out << " [" << go->tag() << "]";
  out << " {";
  bool first = true;
  for (const auto& comp : go->components()) {
    // Left out because the walk itself goes along transforms, so naming it on each line would tell
    // nothing.
    if (comp.get() == go->transform()) continue;
    out << (first ? "" : ", ") << comp->Type().name;
    first = false;
  }
  out << "}\n";
  for (Transform* ch : t->children()) DumpTree(out, ch, depth + 1);
}

}  // namespace

void RegisterCoreScenarioCommands() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterPackageScenarioCommands();
  using C = ScenarioContext;

  ScenarioCommands::Register("wait", [](C& c, const Args& a, std::string* e) {
    float s;
    // The order matters: Seconds reads a[0], which exists only after Arity has accepted the count.
    if (!Arity(a, 1, 1, e, "wait SECONDS") || !Seconds(a[0], s, e)) return false;
    c.RunSeconds(s);
    return true;
  });
  ScenarioCommands::Register("wait-scene", [](C& c, const Args& a, std::string* e) {
    // The failure text below spells out "30" by itself, so a new default has to be changed in both
    // places. The same goes for wait-active and wait-field.
    float s = 30;
    if (!Arity(a, 1, 2, e, "wait-scene NAME [SECONDS]") || (a.size() == 2 && !Seconds(a[1], s, e))) return false;
    std::string name = a[0].text;
    if (c.RunUntil([&] { return c.engine.world().activeSceneName == name; }, s)) {
      c.Pass();
    } else {
      c.Fail("scene " + name + " within " + (a.size() > 1 ? a[1].text : std::string("30")) + " s",
             "scene " + c.engine.world().activeSceneName);
    }
    return true;
  });
  ScenarioCommands::Register("wait-active", [](C& c, const Args& a, std::string* e) {
    float s = 30;
    if (!Arity(a, 1, 2, e, "wait-active PATH [SECONDS]") || (a.size() == 2 && !Seconds(a[1], s, e))) return false;
    std::string why;
    // The path is resolved again at each check, so an object that appears only during the wait is
    // found. An object counts as active only if its parents are active as well.
    bool ok = c.RunUntil(
        [&] {
          GameObject* go = c.ResolveObject(a[0].text, &why);
          return go && go->activeInHierarchy();
        },
        s);
    if (ok) {
      c.Pass();
    } else {
      c.Fail("'" + a[0].text + "' active", why.empty() ? "inactive" : why);
    }
    return true;
  });
  ScenarioCommands::Register("click", [](C& c, const Args& a, std::string* e) { return DoPress(c, a, e, true); });
  ScenarioCommands::Register("tap", [](C& c, const Args& a, std::string* e) { return DoPress(c, a, e, false); });

  ScenarioCommands::Register("network", [](C&, const Args& a, std::string* e) {
    if (!Arity(a, 1, 1, e, "network on|off")) return false;
    if (a[0].text != "on" && a[0].text != "off") {
      *e = "usage: network on|off";
      return false;
    }
    // Replaces the network answer for everything that asks these services, until another override
    // is set.
    Services::Get().GetNetwork().SetOverride(a[0].text == "on");
    return true;
  });
  ScenarioCommands::Register("clock", [](C&, const Args& a, std::string* e) {
    if (!Arity(a, 1, 1, e, "clock +25h|-10m|+30s")) return false;
    const std::string& s = a[0].text;
    // The shortest offset is a sign, one digit and a unit, such as "+5h". This also ensures that
    // the digits cut out below are not empty.
    if (s.size() < 3 || (s[0] != '+' && s[0] != '-')) {
      *e = "usage: clock +25h|-10m|+30s";
      return false;
    }
    char unit = s.back();
    // One sign, then digits only: "++5h" and "+-5h" are no offsets.
    const std::string digits = s.substr(1, s.size() - 2);
    if (digits.find_first_not_of("0123456789") != std::string::npos) {
      *e = "'" + s + "' is not a time offset";
      return false;
    }
    // Nine digits at most keep the product in range (the clock clamps far offsets anyway).
    if (digits.size() > 9) {
      *e = "'" + s + "' is too far: at most 999999999 units";
      return false;
    }
    // Cannot throw here, as the text is one to nine digits by now.
    const long long n = std::stoll(digits);
    // Zero marks an unknown unit, which the next test turns into an error.
    long long mul = unit == 'h' ? 3600 : unit == 'm' ? 60 : unit == 's' ? 1 : 0;
    if (!mul) {
      *e = "the unit must be h, m or s";
      return false;
    }
    auto& clock = Services::Get().GetClock();
    // Adds to the offset already in force, so "+25h" followed by "-10m" leaves the clock 89400
    // seconds ahead if it began at 0.
    clock.SetOffset(clock.Offset() + std::chrono::seconds((s[0] == '-' ? -n : n) * mul));
    return true;
  });

  // expect clock YYYY-MM-DDTHH:MM:SS: the local clock reads that second now.
  ScenarioCommands::Register("expect clock", [](C& c, const Args& a, std::string* e) {
    if (!Arity(a, 1, 1, e, "expect clock YYYY-MM-DDTHH:MM:SS")) return false;
    // The parse only weeds out malformed times. The comparison itself is between texts, which
    // limits it to whole seconds.
    if (!ParseLocalIso(a[0].text)) {
      *e = "'" + a[0].text + "' is not a local time YYYY-MM-DDTHH:MM:SS";
      return false;
    }
    const std::string now = FormatLocalIso(Services::Get().GetClock().LocalNow());
    if (now == a[0].text) c.Pass();
    else c.Fail("the local clock at " + a[0].text, now);
    return true;
  });
  ScenarioCommands::Register("set pref", [](C& c, const Args& a, std::string* e) {
    if (!Arity(a, 2, 2, e, "set pref KEY VALUE")) return false;
    Value v = ParseScriptValue(a[1]);
    Store& s = ActiveStore();
    // Stored values are 32-bit: a value outside that range is refused, never wrapped.
    ReadContext ctx = c.ReadContextFor(a[0].text);
    // The way the value is written picks the stored kind: 5 becomes an integer, 2.5 a float and a
    // quoted word a text. "expect pref" checks that kind too, so the spelling matters in both
    // commands.
    if (v.IsInt()) {
      int i = 0;
      // The comma expression copies the reader's message into *e and then returns false.
      if (!FieldTraits<int>::Read(v, i, ctx)) return *e = ctx.error, false;
      s.SetInt(a[0].text, i);
    } else if (v.IsNumber()) {
      float f = 0;
      if (!FieldTraits<float>::Read(v, f, ctx)) return *e = ctx.error, false;
      s.SetFloat(a[0].text, f);
    } else if (v.IsString()) {
      s.SetString(a[0].text, v.AsString());
    } else {
      *e = "a stored value is an integer, a float or a quoted text";
      return false;
    }
    return true;
  });
  // Reference values (fields and arguments) may be given as a path or as @Type.
  ScenarioCommands::Register("set field", [](C& c, const Args& a, std::string* e) {
    if (!Arity(a, 3, 3, e, "set field PATH Type.field VALUE")) return false;
    // Passes no noObject flag, because for a write a missing object and a missing member are both
    // bad lines. A static member can be set through "@Type" without a live object.
    auto member = MemberAt(c, a[0].text, a[1].text, e);
    if (!member) return false;
    ReadContext ctx = c.ReadContextFor(a[1].text);
    if (!member->Write(ParseScriptValue(a[2]), ctx)) {
      *e = ctx.error;
      return false;
    }
    return true;
  });
  ScenarioCommands::Register("set active", [](C& c, const Args& a, std::string* e) {
    if (!Arity(a, 2, 2, e, "set active PATH true|false")) return false;
    const Value v = ParseScriptValue(a[1]);
    if (!v.IsBool()) {
      *e = "usage: set active PATH true|false";
      return false;
    }
    GameObject* go = c.ResolveObject(a[0].text, e);
    // A missing object is a bad line here, unlike in the expect commands, because there is nothing
    // to switch.
    if (!go) return false;
    go->SetActive(v.AsBool());
    return true;
  });
  ScenarioCommands::Register("call", [](C& c, const Args& a, std::string* e) {
    if (!Arity(a, 2, 2 + kMaxCallArguments, e, "call PATH Type.method [ARGUMENT...]")) return false;
    std::string member;
    Component* comp = ComponentAt(c, a[0].text, a[1].text, member, e);
    if (!comp) return false;
    const MethodInfo* m = comp->Type().FindMethod(member);
    if (!m) {
      *e = comp->Type().name + " has no method '" + member + "'";
      return false;
    }
    const std::size_t given = a.size() - 2;
    // The general limit above only caps the line length; the method's own arity decides here,
    // before an argument is parsed.
    if (given != static_cast<std::size_t>(m->arity)) {
      *e = member + (m->arity == 0 ? " takes no argument"
                                   : " takes " + std::to_string(m->arity) + " argument" + (m->arity == 1 ? "" : "s") +
                                         " (" + m->argType + ")");
      return false;
    }
    // One argument is passed bare, several as one array in written order: "3 4" arrives as [3,4].
    // With none, the method gets a null pointer and not an empty value.
    Value arg;
    if (given == 1) {
      arg = ParseScriptValue(a[2]);
    } else if (given > 1) {
      arg = Value::Array();
      for (std::size_t i = 2; i < a.size(); ++i) arg.Push(ParseScriptValue(a[i]));
    }
    ReadContext ctx = c.ReadContextFor(a[1].text);
    if (!m->call(comp, given ? &arg : nullptr, ctx)) {
      *e = ctx.error;
      return false;
    }
    return true;
  });
  ScenarioCommands::Register("remember", [](C& c, const Args& a, std::string* e) {
    if (!Arity(a, 3, 3, e, "remember NAME PATH Type.member")) return false;
    // "=" and "!" are kept out of the first place because FieldCheck uses them to mark a
    // remembered name in a comparison.
    if (a[0].text.empty() || a[0].text[0] == '=' || a[0].text[0] == '!') {
      *e = "a remembered name cannot be empty or start with '=' or '!'";
      return false;
    }
    auto member = MemberAt(c, a[1].text, a[2].text, e);
    if (!member) return false;
    auto value = member->Read(e);
    if (!value) return false;
    // Remembering under a name already in use replaces the earlier value.
    c.remembered[a[0].text] = *value;
    return true;
  });

  ScenarioCommands::Register("expect scene", [](C& c, const Args& a, std::string* e) {
    if (!Arity(a, 1, 1, e, "expect scene NAME")) return false;
    const std::string& now = c.engine.world().activeSceneName;
    if (now == a[0].text) c.Pass();
    else c.Fail("scene " + a[0].text, "scene " + now);
    return true;
  });
  ScenarioCommands::Register("expect pref", [](C& c, const Args& a, std::string* e) {
    if (!Arity(a, 2, 2, e, "expect pref KEY VALUE")) return false;
    Store& s = ActiveStore();
    Value want = ParseScriptValue(a[1]);
    auto kind = s.KindOf(a[0].text);
    std::string wantText = a[0].text + " = " + want.ToJson() + " (" + ValueKindText(want) + ")";
    // A missing key is a failed expectation, not a bad line, so the command still returns true.
    if (!kind) {
      c.Fail(wantText, "no such key");
      return true;
    }
    Value have = *kind == StoreKind::Int     ? Value(s.GetInt(a[0].text))
                 : *kind == StoreKind::Float ? Value(s.GetFloat(a[0].text))
                                             : Value(s.GetString(a[0].text));
    // The kind is compared before the value: wanting 3 from a key stored as a float fails with
    // "stored as float", even if the numbers are equal.
    if (ValueKindText(want) != KindText(*kind)) {
      c.Fail(wantText, have.ToJson() + " stored as " + KindText(*kind));
    } else if (!ScriptValuesMatch(want, have)) {
      c.Fail(wantText, have.ToJson());
    } else {
      c.Pass();
    }
    return true;
  });
  ScenarioCommands::Register("expect no-pref", [](C& c, const Args& a, std::string* e) {
    if (!Arity(a, 1, 1, e, "expect no-pref KEY")) return false;
    // A key of whatever kind counts as stored, even if it holds 0 or an empty text.
    if (!ActiveStore().HasKey(a[0].text)) c.Pass();
    else c.Fail("no key " + a[0].text, "the key is stored");
    return true;
  });
  // Builds the handler for both commands. The flag is captured by value because the handler is
  // called long after this function has returned.
  auto activeCheck = [](bool wantActive) {
    return [wantActive](C& c, const Args& a, std::string* e) {
      if (!Arity(a, 1, 1, e, wantActive ? "expect active PATH" : "expect inactive PATH")) return false;
      std::string why;
      GameObject* go = c.ResolveObject(a[0].text, &why);
      if (!go) {
        // A missing object is inactive by any reading, but "active" fails.
        if (!wantActive) c.Pass();
        else c.Fail("'" + a[0].text + "' active", why);
        return true;
      }
      // Reads the state through the parents, so an object that is switched on below an inactive
      // parent counts as inactive.
      if (go->activeInHierarchy() == wantActive) c.Pass();
      else c.Fail("'" + a[0].text + "' " + (wantActive ? "active" : "inactive"), wantActive ? "inactive" : "active");
      return true;
    };
  };
  ScenarioCommands::Register("expect active", activeCheck(true));
  ScenarioCommands::Register("expect inactive", activeCheck(false));
  ScenarioCommands::Register("expect text", [](C& c, const Args& a, std::string* e) {
    if (!Arity(a, 2, 2, e, "expect text PATH TEXT")) return false;
    std::string why;
    GameObject* go = c.ResolveObject(a[0].text, &why);
    // Looks for the Text on the named object alone; the path must lead to the label itself and not
    // to the button around it.
    Text* t = go ? go->GetComponent<Text>() : nullptr;
    if (!t) {
      c.Fail("text \"" + a[1].text + "\" at '" + a[0].text + "'", go ? "no Text component" : why);
    } else if (t->text != a[1].text) {
      c.Fail("text \"" + a[1].text + "\"", "\"" + t->text + "\"");
    } else {
      c.Pass();
    }
    return true;
  });
  // expect field PATH Type.member VALUE | =NAME | !=NAME (a remembered value).
  ScenarioCommands::Register("expect field", [](C& c, const Args& a, std::string* e) {
    if (!Arity(a, 3, 3, e, "expect field PATH Type.member VALUE|=NAME|!=NAME")) return false;
    FieldCheck check;
    if (!check.Prepare(c, a, e)) return false;
    // Evaluates once, at the present moment. A member that needs frames to reach its value calls
    // for wait-field.
    const FieldCheck::Outcome now = check.Evaluate(c, e);
    if (now == FieldCheck::Outcome::BadLine) return false;
    if (now == FieldCheck::Outcome::Holds) c.Pass();
    else c.Fail(check.expected, check.found);
    return true;
  });
  // wait-field PATH Type.member VALUE|=NAME|!=NAME [SECONDS]: runs the game until the member
  // compares as expect field would, or fails after SECONDS (30).
  ScenarioCommands::Register("wait-field", [](C& c, const Args& a, std::string* e) {
    float s = 30;
    if (!Arity(a, 3, 4, e, "wait-field PATH Type.member VALUE|=NAME|!=NAME [SECONDS]") ||
        (a.size() == 4 && !Seconds(a[3], s, e)))
      return false;
    FieldCheck check;
    if (!check.Prepare(c, a, e)) return false;
    // Carries a bad line out of the polling callback. The callback returns true in that case to
    // end the wait early, so this flag has to be tested before ok.
    bool bad = false;
    const bool ok = c.RunUntil(
        [&] {
          const FieldCheck::Outcome now = check.Evaluate(c, e);
          bad = now == FieldCheck::Outcome::BadLine;
          return bad || now == FieldCheck::Outcome::Holds;
        },
        s);
    if (bad) return false;
    if (ok) c.Pass();
    else c.Fail(check.expected + " within " + (a.size() > 3 ? a[3].text : std::string("30")) + " s", check.found);
    return true;
  });
  ScenarioCommands::Register("expect destroyed", [](C& c, const Args& a, std::string* e) {
    if (!Arity(a, 1, 1, e, "expect destroyed PATH")) return false;
    std::string why;
    GameObject* go = c.ResolveObject(a[0].text, &why);
    // Passes for a path that resolves to nothing, which includes one that never named an object.
    // An inactive object is still live and fails, with its state in the message.
    if (!go) c.Pass();
    else c.Fail("'" + a[0].text + "' destroyed", go->activeInHierarchy() ? "it is live and active" : "it is live (inactive)");
    return true;
  });
  auto logCheck = [](bool want) {
    return [want](C& c, const Args& a, std::string* e) {
      if (!Arity(a, 1, 1, e, want ? "expect log TEXT" : "expect no-log TEXT")) return false;
      // Searches the lines the log sink holds, not just those written since the previous command.
      bool has = LogSink::Contains(a[0].text);
      if (has == want) c.Pass();
      else c.Fail(std::string(want ? "a log line containing \"" : "no log line containing \"") + a[0].text + "\"",
                  want ? "none" : "one");
      return true;
    };
  };
  ScenarioCommands::Register("expect log", logCheck(true));
  ScenarioCommands::Register("expect no-log", logCheck(false));
  ScenarioCommands::Register("expect error", [](C& c, const Args& a, std::string* e) {
    if (!Arity(a, 1, 1, e, "expect error TEXT")) return false;
    bool asError = false, asPlain = false;
    // Goes through all lines and notes error and ordinary matches apart, so a failure can tell a
    // message logged at the wrong level from one that was not logged.
    for (const LogLine& l : LogSink::Lines())
      if (l.text.find(a[0].text) != std::string::npos) (l.isError ? asError : asPlain) = true;
    if (asError) c.Pass();
    else c.Fail("an error line containing \"" + a[0].text + "\"", asPlain ? "only ordinary lines" : "none");
    return true;
  });
  ScenarioCommands::Register("expect log-count", [](C& c, const Args& a, std::string* e) {
    if (!Arity(a, 2, 2, e, "expect log-count TEXT N")) return false;
    long long want = 0;
    if (!Count(a[1], want, e)) return false;
    long long have = 0;
    // Counts lines and not occurrences: a line that contains the text twice adds 1. The count must
    // be met exactly, so more lines than wanted also fail.
    for (const LogLine& l : LogSink::Lines())
      if (l.text.find(a[0].text) != std::string::npos) ++have;
    if (have == want) c.Pass();
    else c.Fail(std::to_string(want) + " lines containing \"" + a[0].text + "\"", std::to_string(have));
    return true;
  });

  ScenarioCommands::Register("dump prefs", [](C& c, const Args& a, std::string* e) {
    if (!Arity(a, 0, 0, e, "dump prefs")) return false;
    Value all = Value::Object();
    // Entries are sorted and unique, so appending keeps the dump linear in the keys.
    for (const auto& entry : ActiveStore().Entries()) {
      // Keeps each value in its stored kind, so numbers are handed to the JSON writer as numbers
      // and texts as strings.
      switch (entry.kind) {
        case StoreKind::Int: all.Append(entry.key, Value(entry.i)); break;
        case StoreKind::Float: all.Append(entry.key, Value(entry.f)); break;
        case StoreKind::Text: all.Append(entry.key, Value(entry.s)); break;
      }
    }
    c.out << ToJsonPretty(all) << "\n";
    return true;
  });
  ScenarioCommands::Register("dump scene", [](C& c, const Args& a, std::string* e) {
    if (!Arity(a, 0, 0, e, "dump scene")) return false;
    World& w = c.engine.world();
    c.out << "scene " << w.activeSceneName << "\n";
    // Starts at depth 1, which sets the root objects two spaces in below their heading. Objects of
    // the persistent scene belong to another scene id and are listed in a block of their own.
    for (GameObject* go : w.RootObjects(w.activeSceneId)) DumpTree(c.out, go->transform(), 1);
    c.out << "keep-alive\n";
    for (GameObject* go : w.RootObjects(World::kPersistentScene)) DumpTree(c.out, go->transform(), 1);
    return true;
  });
}

}  // namespace aq
