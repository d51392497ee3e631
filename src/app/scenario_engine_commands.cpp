// Scenario commands of the engine's own packages: touch controls (press, joystick) and
// the named sounds heard (expect sound).
#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/scenario_script.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"

namespace aq {

void RegisterEngineScenarioCommands();

namespace {

using Args = std::vector<ScriptToken>;

bool Number(const ScriptToken& t, float& out, std::string* error) {
  const Value v = ParseScriptValue(t);
  if (!detail::NumberToFloat(v, out)) {
    *error = "'" + t.text + "' is not a number within the float range";
    return false;
  }
  return true;
}

InputSystem* Inputs(ScenarioContext& c, std::string* error) {
  InputSystem* in = c.engine.world().GetSystem<InputSystem>();
  if (!in) *error = "the engine has no input system";
  return in;
}

// The last few distinct names heard, for a failure message.
std::string RecentSounds(const NullAudioBackend& rec) {
  std::vector<std::string> names;
  const auto& played = rec.Played();
  for (auto it = played.rbegin(); it != played.rend() && names.size() < 8; ++it) {
    const std::string& n = it->label.empty() ? it->clipName : it->label;
    if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  }
  if (names.empty()) return "no sound played";
  std::ostringstream out;
  out << "recent sounds:";
  for (const std::string& n : names) out << " " << n;
  return out.str();
}

}  // namespace

void RegisterEngineScenarioCommands() {
  using C = ScenarioContext;

  // press NAME: the named touch button is down (and held) for exactly one frame, which runs.
  ScenarioCommands::Register("press", [](C& c, const Args& a, std::string* e) {
    if (a.size() != 1) {
      *e = "usage: press NAME";
      return false;
    }
    InputSystem* in = Inputs(c, e);
    if (!in) return false;
    in->PressButton(a[0].text);
    c.Frame();
    return true;
  });

  // joystick X Y SECONDS: holds the stick at (x, y) while the seconds run, then lets go in
  // one more frame.
  ScenarioCommands::Register("joystick", [](C& c, const Args& a, std::string* e) {
    if (a.size() != 3) {
      *e = "usage: joystick X Y SECONDS";
      return false;
    }
    float x = 0, y = 0, seconds = 0;
    if (!Number(a[0], x, e) || !Number(a[1], y, e) || !Number(a[2], seconds, e)) return false;
    if (x < -1 || x > 1 || y < -1 || y > 1) {
      *e = "joystick X and Y run from -1 to 1";
      return false;
    }
    if (seconds < 0) {
      *e = "'" + a[2].text + "' is not a number of seconds";
      return false;
    }
    InputSystem* in = Inputs(c, e);
    if (!in) return false;
    in->HoldJoystick({x, y});
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / c.frameDt)));
    for (int i = 0; i < frames; ++i) c.Frame();
    in->ReleaseJoystick();
    c.Frame();
    return true;
  });

  // expect sound NAME: the named sound (or clip) was played since the game started.
  ScenarioCommands::Register("expect sound", [](C& c, const Args& a, std::string* e) {
    if (a.size() != 1) {
      *e = "usage: expect sound NAME";
      return false;
    }
    const AudioSystem* audio = c.engine.world().GetSystem<AudioSystem>();
    const NullAudioBackend* rec = audio ? audio->Recorder() : nullptr;
    if (!rec) {
      c.Fail("sound \"" + a[0].text + "\" played", "no play record (a live sound device keeps none)");
      return true;
    }
    if (rec->WasPlayed(a[0].text)) {
      c.Pass();
    } else {
      c.Fail("sound \"" + a[0].text + "\" played", RecentSounds(*rec));
    }
    return true;
  });
}

}  // namespace aq
