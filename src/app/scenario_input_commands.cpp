// Scenario commands that drive the keyboard, the mouse and the input system's named
// buttons and axes as a player would:
//   key NAME                  press and release a key (one frame down, one frame up)
//   key-hold NAME SECONDS     hold a key for the seconds, then release it
//   scroll NOTCHES            turn the mouse wheel (positive: away from the user)
//   pointer-move X Y          move the mouse to (X, Y) in reference-resolution pixels
//                             (1280 x 720, top-left origin, y down)
//   mouse-move DX DY          move the mouse by (DX, DY) screen pixels (y down)
//   button-hold NAME SECONDS  hold a configured input button ("Fire1")
//   axis NAME VALUE SECONDS   hold a configured axis ("Horizontal") at VALUE
#include "app/scenario_script.h"
#include "platform/core/screen.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"
#include "platform/input/key_code.h"

namespace aq {

void RegisterInputScenarioCommands();

namespace {

using Args = std::vector<ScriptToken>;
using C = ScenarioContext;

constexpr Vector2 kReferenceResolution{1280, 720};
// Keeps pointer positions and wheel turns far inside what the input system adds up.
constexpr double kMaxPixels = 1e6;

bool Usage(std::string* error, const char* usage) {
  *error = std::string("usage: ") + usage;
  return false;
}

InputSystem* Inputs(C& c, std::string* error) {
  InputSystem* in = c.engine.world().GetSystem<InputSystem>();
  if (!in) *error = "the engine has no input system";
  return in;
}

// Two pixel numbers (a position or a movement).
bool Pixels(const ScriptToken& x, const ScriptToken& y, Vector2& out, std::string* error) {
  return ScriptNumber(x, out.x, error, -kMaxPixels, kMaxPixels) && ScriptNumber(y, out.y, error, -kMaxPixels, kMaxPixels);
}

bool Key(const ScriptToken& t, KeyCode& out, std::string* error) {
  auto key = KeyCodeFromName(t.text);
  if (!key || *key == KeyCode::None) {
    *error = "unknown key '" + t.text + "'";
    return false;
  }
  out = *key;
  return true;
}

}  // namespace

void RegisterInputScenarioCommands() {
  ScenarioCommands::Register("key", [](C& c, const Args& a, std::string* e) {
    if (a.size() != 1) return Usage(e, "key NAME");
    KeyCode key;
    InputSystem* in = Inputs(c, e);
    if (!in || !Key(a[0], key, e)) return false;
    in->KeyDown(key);
    c.Frame();
    in->KeyUp(key);
    c.Frame();
    return true;
  });
  ScenarioCommands::Register("key-hold", [](C& c, const Args& a, std::string* e) {
    if (a.size() != 2) return Usage(e, "key-hold NAME SECONDS");
    KeyCode key;
    float seconds = 0;
    InputSystem* in = Inputs(c, e);
    if (!in || !Key(a[0], key, e) || !ScriptNumber(a[1], seconds, e, 0)) return false;
    in->KeyDown(key);
    c.RunAtLeastOneFrame(seconds);
    in->KeyUp(key);
    c.Frame();
    return true;
  });
  ScenarioCommands::Register("scroll", [](C& c, const Args& a, std::string* e) {
    if (a.size() != 1) return Usage(e, "scroll NOTCHES");
    float notches = 0;
    InputSystem* in = Inputs(c, e);
    if (!in || !ScriptNumber(a[0], notches, e, -kMaxPixels, kMaxPixels)) return false;
    in->MouseWheel(notches);
    c.Frame();
    return true;
  });
  ScenarioCommands::Register("pointer-move", [](C& c, const Args& a, std::string* e) {
    if (a.size() != 2) return Usage(e, "pointer-move X Y");
    Vector2 at{0};
    InputSystem* in = Inputs(c, e);
    if (!in || !Pixels(a[0], a[1], at, e)) return false;
    in->MouseMove(at * Screen::size() / kReferenceResolution);
    c.Frame();
    return true;
  });
  ScenarioCommands::Register("mouse-move", [](C& c, const Args& a, std::string* e) {
    if (a.size() != 2) return Usage(e, "mouse-move DX DY");
    Vector2 by{0};
    InputSystem* in = Inputs(c, e);
    if (!in || !Pixels(a[0], a[1], by, e)) return false;
    in->MouseMove(in->MousePosition() + by);
    c.Frame();
    return true;
  });
  ScenarioCommands::Register("button-hold", [](C& c, const Args& a, std::string* e) {
    if (a.size() != 2) return Usage(e, "button-hold NAME SECONDS");
    float seconds = 0;
    InputSystem* in = Inputs(c, e);
    if (!in || !ScriptNumber(a[1], seconds, e, 0)) return false;
    if (!in->HasButton(a[0].text)) {
      *e = "no input button '" + a[0].text + "' is configured";
      return false;
    }
    in->HoldButton(a[0].text, true);
    c.RunAtLeastOneFrame(seconds);
    in->HoldButton(a[0].text, false);
    c.Frame();
    return true;
  });
  ScenarioCommands::Register("axis", [](C& c, const Args& a, std::string* e) {
    if (a.size() != 3) return Usage(e, "axis NAME VALUE SECONDS");
    float value = 0, seconds = 0;
    InputSystem* in = Inputs(c, e);
    if (!in || !ScriptNumber(a[1], value, e, -kMaxPixels, kMaxPixels) || !ScriptNumber(a[2], seconds, e, 0))
      return false;
    if (!in->HasAxis(a[0].text)) {
      *e = "no input axis '" + a[0].text + "' is configured";
      return false;
    }
    in->HoldAxis(a[0].text, value);
    c.RunAtLeastOneFrame(seconds);
    in->ReleaseAxis(a[0].text);
    c.Frame();
    return true;
  });
}

}  // namespace aq
