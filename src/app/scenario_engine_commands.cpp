// Scenario commands of the engine's own packages: touch controls (press, joystick), the
// named sounds heard (expect sound) and how far apart two objects are (expect distance).
#include <algorithm>
#include <cmath>
#include <sstream>

#include <fmt/format.h>

#include "app/scenario_script.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/engine.h"
#include "platform/input/input_system.h"

namespace aq {

void RegisterEngineScenarioCommands();

namespace {

using Args = std::vector<ScriptToken>;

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
    if (!ScriptNumber(a[0], x, e, -1, 1) || !ScriptNumber(a[1], y, e, -1, 1) || !ScriptNumber(a[2], seconds, e, 0))
      return false;
    InputSystem* in = Inputs(c, e);
    if (!in) return false;
    in->HoldJoystick({x, y});
    c.RunAtLeastOneFrame(seconds);
    in->ReleaseJoystick();
    c.Frame();
    return true;
  });

  // expect sound NAME / expect no-sound NAME / expect sound-count NAME N: the named sound
  // (or clip) was played, was never played, or was played N times since the script began.
  auto soundCheck = [](const char* usage, std::size_t arity, auto judge) {
    return [usage, arity, judge](C& c, const Args& a, std::string* e) {
      if (a.size() != arity) {
        *e = std::string("usage: ") + usage;
        return false;
      }
      long long want = 0;
      if (arity == 2) {
        const Value v = ParseScriptValue(a[1]);
        if (!v.IsInt() || v.AsInt() < 0) {
          *e = "'" + a[1].text + "' is not a count (a whole number from 0)";
          return false;
        }
        want = v.AsInt();
      }
      const AudioSystem* audio = c.engine.world().GetSystem<AudioSystem>();
      const NullAudioBackend* rec = audio ? audio->Recorder() : nullptr;
      if (!rec) {
        c.Fail("a play record of \"" + a[0].text + "\"", "none (a live sound device keeps none)");
        return true;
      }
      long long count = 0;
      for (const PlayRecord& r : rec->Played())
        if (r.time >= c.soundTimeAtStart && (r.label == a[0].text || r.clipName == a[0].text)) ++count;
      std::string expected;
      if (judge(count, want, a[0].text, expected)) c.Pass();
      else c.Fail(expected, std::to_string(count) + " plays; " + RecentSounds(*rec));
      return true;
    };
  };
  ScenarioCommands::Register(
      "expect sound", soundCheck("expect sound NAME", 1, [](long long n, long long, const std::string& name, std::string& x) {
        x = "sound \"" + name + "\" played";
        return n > 0;
      }));
  ScenarioCommands::Register(
      "expect no-sound",
      soundCheck("expect no-sound NAME", 1, [](long long n, long long, const std::string& name, std::string& x) {
        x = "sound \"" + name + "\" never played";
        return n == 0;
      }));
  ScenarioCommands::Register(
      "expect sound-count",
      soundCheck("expect sound-count NAME N", 2, [](long long n, long long want, const std::string& name, std::string& x) {
        x = "sound \"" + name + "\" played " + std::to_string(want) + " times";
        return n == want;
      }));

  // expect distance PATH PATH MAX: the two objects' world positions are at most MAX apart
  // (a ragdoll's limbs that hang together, a thrown object that landed near its target).
  ScenarioCommands::Register("expect distance", [](C& c, const Args& a, std::string* e) {
    float most = 0;
    if (a.size() != 3) return UsageError(e, "expect distance PATH PATH MAX");
    if (!ScriptNumber(a[2], most, e, 0)) return false;
    const std::string expected = "'" + a[0].text + "' and '" + a[1].text + "' at most " + a[2].text + " apart";
    std::string why;
    const GameObject* ends[2] = {c.ResolveObject(a[0].text, &why), nullptr};
    if (ends[0]) ends[1] = c.ResolveObject(a[1].text, &why);
    if (!ends[0] || !ends[1]) {
      c.Fail(expected, why);
      return true;
    }
    const float apart = Math::Distance(ends[0]->transform()->position(), ends[1]->transform()->position());
    if (apart <= most) c.Pass();
    else c.Fail(expected, fmt::format("{:.3f} apart", apart));
    return true;
  });
}

}  // namespace aq
