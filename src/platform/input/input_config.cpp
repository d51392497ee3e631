/*
 * Builds the key, gamepad and mouse configuration from a JSON file laid over built-in defaults.
 * Load reads the file and hands the parsed value to FromValue, which starts from Defaults and lets
 * Reader check and copy each entry. The first problem rejects the whole file, so a half-read
 * configuration is never returned. Load then logs the reason and falls back to the defaults, so
 * its caller gets a configuration either way.
 */
#include "platform/input/input_config.h"

#include <cmath>

#include "platform/core/json.h"
#include "platform/core/log.h"

namespace aq {
namespace {

using K = KeyCode;
using G = GamepadButton;

// Fields not set here, such as sensitivity, gravity and deadZone, keep the defaults of the Axis
// struct.
InputConfig::Axis KeyAxis(std::string name, std::vector<KeyCode> pos, std::vector<KeyCode> neg, GamepadAxis pad) {
  InputConfig::Axis a;
  a.name = std::move(name);
  a.positive = std::move(pos);
  a.negative = std::move(neg);
  a.gamepad = pad;
  return a;
}

InputConfig::Axis MouseAxis(std::string name, InputConfig::MouseSource source, float scale) {
  InputConfig::Axis a;
  a.name = std::move(name);
  a.mouse = source;
  a.scale = scale;
  return a;
}

// A reader that stops at the first problem and remembers where it was.
struct Reader {
  // Borrowed from the caller and may be null, in which case problems are still detected but not
  // described.
  std::string* error;
  // Returns false so that a check can report and leave in one statement. Text already in the
  // string is kept, so the first problem wins and callers should pass an empty string.
  bool Fail(const std::string& path, const std::string& what) {
    if (error && error->empty()) *error = path + ": " + what;
    return false;
  }
  // The list replaces what out held, so keys from the defaults don't linger and an empty array
  // unbinds the entry. A failure part way leaves out partly filled; that does no harm because
  // FromValue then drops the whole configuration.
  bool Keys(const Value& v, const std::string& path, std::vector<KeyCode>& out) {
    if (!v.IsArray()) return Fail(path, "expected an array of key names");
    out.clear();
    for (std::size_t i = 0; i < v.size(); ++i) {
      // The index goes into the path, so a bad second key of Fire1 is reported at
      // "buttons.Fire1.keys[1]".
      const std::string p = path + "[" + std::to_string(i) + "]";
      if (!v[i].IsString()) return Fail(p, "expected a key name");
      auto k = KeyCodeFromName(v[i].AsString());
      if (!k) return Fail(p, "unknown key '" + v[i].AsString() + "'");
      out.push_back(*k);
    }
    return true;
  }
  bool Pads(const Value& v, const std::string& path, std::vector<GamepadButton>& out) {
    if (!v.IsArray()) return Fail(path, "expected an array of gamepad button names");
    out.clear();
    for (std::size_t i = 0; i < v.size(); ++i) {
      const std::string p = path + "[" + std::to_string(i) + "]";
      if (!v[i].IsString()) return Fail(p, "expected a gamepad button name");
      auto b = GamepadButtonFromName(v[i].AsString());
      if (!b) return Fail(p, "unknown gamepad button '" + v[i].AsString() + "'");
      out.push_back(*b);
    }
    return true;
  }
  bool PadAxis(const Value& v, const std::string& path, GamepadAxis& out) {
    // A value that isn't a string and a name that isn't known take the same path and give the same
    // message; out is then left as it was.
    auto a = v.IsString() ? GamepadAxisFromName(v.AsString()) : std::nullopt;
    if (!a) return Fail(path, "expected a gamepad axis name (LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight)");
    out = *a;
    return true;
  }
  bool Number(const Value& v, const std::string& path, float& out) {
    // Only finiteness is checked, not sign or range, so a negative scale is taken as written.
    if (!v.IsNumber() || !std::isfinite(v.AsDouble())) return Fail(path, "expected a number");
    out = static_cast<float>(v.AsDouble());
    return true;
  }
  bool Bindings(const Value& v, const std::string& path,
                std::map<std::string, InputConfig::Binding, std::less<>>& out) {
    if (!v.IsObject()) return Fail(path, "expected an object of button names");
    // The section replaces the whole map instead of merging with it: a "buttons" section that
    // names only Jump leaves no Fire1 or Pause.
    out.clear();
    for (std::size_t i = 0; i < v.Keys().size(); ++i) {
      const std::string& name = v.Keys()[i];
      const Value& b = v.Member(i);
      const std::string p = path + "." + name;
      if (!b.IsObject()) return Fail(p, "expected {\"keys\": [...], \"gamepad\": [...]}");
      // Starts empty for each button, so one given without "gamepad" has no gamepad buttons, even
      // if the defaults had some under that name.
      InputConfig::Binding binding;
      for (std::size_t j = 0; j < b.Keys().size(); ++j) {
        const std::string& k = b.Keys()[j];
        if (k == "keys") {
          if (!Keys(b.Member(j), p + ".keys", binding.keys)) return false;
        } else if (k == "gamepad") {
          if (!Pads(b.Member(j), p + ".gamepad", binding.gamepad)) return false;
        } else {
          // Unknown entries are errors, so a misspelt one is reported instead of quietly having no
          // effect.
          return Fail(p + "." + k, "unknown entry (expected keys or gamepad)");
        }
      }
      out[name] = std::move(binding);
    }
    return true;
  }
  // Changes just the fields the object mentions and leaves the others as the caller set them up,
  // the name included. Keys, a gamepad axis and a mouse source may all be given for one axis;
  // nothing here makes them exclude each other.
  bool Axis(const Value& v, const std::string& path, InputConfig::Axis& a) {
    if (!v.IsObject()) return Fail(path, "expected an axis object");
    for (std::size_t j = 0; j < v.Keys().size(); ++j) {
      const std::string& k = v.Keys()[j];
      const Value& m = v.Member(j);
      const std::string p = path + "." + k;
      if (k == "positive") {
        if (!Keys(m, p, a.positive)) return false;
      } else if (k == "negative") {
        if (!Keys(m, p, a.negative)) return false;
      } else if (k == "gamepad") {
        // Read into a local first, so a.gamepad is assigned only once the name is known to be
        // valid.
        GamepadAxis g{};
        if (!PadAxis(m, p, g)) return false;
        a.gamepad = g;
      } else if (k == "mouse") {
        if (!m.IsString()) return Fail(p, "expected X, Y or Wheel");
        if (m.AsString() == "X")
          a.mouse = InputConfig::MouseSource::X;
        else if (m.AsString() == "Y")
          a.mouse = InputConfig::MouseSource::Y;
        else if (m.AsString() == "Wheel")
          a.mouse = InputConfig::MouseSource::Wheel;
        else
          return Fail(p, "expected X, Y or Wheel");
      } else if (k == "scale") {
        if (!Number(m, p, a.scale)) return false;
      } else if (k == "sensitivity") {
        if (!Number(m, p, a.sensitivity)) return false;
      } else if (k == "gravity") {
        if (!Number(m, p, a.gravity)) return false;
      } else if (k == "deadZone") {
        if (!Number(m, p, a.deadZone)) return false;
      } else if (k == "snap") {
        if (!m.IsBool()) return Fail(p, "expected true or false");
        a.snap = m.AsBool();
      } else {
        return Fail(p, "unknown entry");
      }
    }
    return true;
  }
};

}  // namespace

InputConfig InputConfig::Defaults() {
  InputConfig c;
  // The joystick keys and the Horizontal and Vertical axes below list the same keys but are
  // separate settings: a file that changes "joystick" leaves the axes on WASD and the arrows.
  c.stickUp = {K::W, K::UpArrow};
  c.stickDown = {K::S, K::DownArrow};
  c.stickLeft = {K::A, K::LeftArrow};
  c.stickRight = {K::D, K::RightArrow};
  c.touchButtons["Attack1"] = {{K::J}, {G::X}};
  c.touchButtons["Attack2"] = {{K::K}, {G::B}};
  // Space also serves Jump below; touchButtons and buttons are separate maps, so the two entries
  // don't overwrite each other.
  c.touchButtons["SpecialAttack"] = {{K::L, K::Space}, {G::Y}};
  c.buttons["Fire1"] = {{K::LeftControl, K::Mouse0}, {G::RightShoulder}};
  c.buttons["Jump"] = {{K::Space}, {G::A}};
  c.buttons["Pause"] = {{K::Escape}, {G::Start}};
  // The first key list is positive, the second negative, so D and the right arrow push Horizontal
  // up and A and the left arrow push it down.
  c.axes.push_back(KeyAxis("Horizontal", {K::D, K::RightArrow}, {K::A, K::LeftArrow}, GamepadAxis::LeftX));
  c.axes.push_back(KeyAxis("Vertical", {K::W, K::UpArrow}, {K::S, K::DownArrow}, GamepadAxis::LeftY));
  c.axes.push_back(MouseAxis("Mouse X", MouseSource::X, 0.1f));
  c.axes.push_back(MouseAxis("Mouse Y", MouseSource::Y, 0.1f));
  c.axes.push_back(MouseAxis("Mouse ScrollWheel", MouseSource::Wheel, 0.1f));
  return c;
}

std::optional<InputConfig> InputConfig::FromValue(const Value& v, std::string* error) {
  Reader r{error};
  if (!v.IsObject()) {
    r.Fail("(top)", "expected an object");
    return std::nullopt;
  }
  // Sections absent from the file keep these values, so an empty object yields exactly the
  // defaults. "joystick" is merged entry by entry, while the other three sections replace their
  // defaults as a whole.
  InputConfig c = Defaults();
  for (std::size_t i = 0; i < v.Keys().size(); ++i) {
    const std::string& key = v.Keys()[i];
    const Value& m = v.Member(i);
    if (key == "joystick") {
      if (!m.IsObject()) {
        r.Fail(key, "expected an object");
        return std::nullopt;
      }
      for (std::size_t j = 0; j < m.Keys().size(); ++j) {
        const std::string& k = m.Keys()[j];
        const Value& e = m.Member(j);
        const std::string p = "joystick." + k;
        bool ok = true;
        if (k == "up")
          ok = r.Keys(e, p, c.stickUp);
        else if (k == "down")
          ok = r.Keys(e, p, c.stickDown);
        else if (k == "left")
          ok = r.Keys(e, p, c.stickLeft);
        else if (k == "right")
          ok = r.Keys(e, p, c.stickRight);
        else if (k == "gamepadX")
          ok = r.PadAxis(e, p, c.stickPadX);
        else if (k == "gamepadY")
          ok = r.PadAxis(e, p, c.stickPadY);
        else if (k == "deadZone")
          ok = r.Number(e, p, c.stickDeadZone);
        else
          ok = r.Fail(p, "unknown entry (expected up, down, left, right, gamepadX, gamepadY, deadZone)");
        // One exit for all the branches above; the reader has already recorded the path and the
        // reason.
        if (!ok) return std::nullopt;
      }
    } else if (key == "touchButtons") {
      if (!r.Bindings(m, key, c.touchButtons)) return std::nullopt;
    } else if (key == "buttons") {
      if (!r.Bindings(m, key, c.buttons)) return std::nullopt;
    } else if (key == "axes") {
      if (!m.IsObject()) {
        r.Fail(key, "expected an object of axis names");
        return std::nullopt;
      }
      // A file with an "axes" section has to list every axis it wants: with only "Horizontal" in
      // it, FindAxis("Vertical") returns null.
      c.axes.clear();
      for (std::size_t j = 0; j < m.Keys().size(); ++j) {
        // Starts from the struct's defaults, not from the default axis of the same name, so an
        // entry for "Mouse X" has to give its mouse source again and also its scale if it wants
        // the 0.1 used in Defaults.
        Axis a;
        a.name = m.Keys()[j];
        if (!r.Axis(m.Member(j), "axes." + a.name, a)) return std::nullopt;
        c.axes.push_back(std::move(a));
      }
    } else {
      r.Fail(key, "unknown section (expected joystick, touchButtons, buttons, axes)");
      return std::nullopt;
    }
  }
  return c;
}

InputConfig InputConfig::Load(const std::filesystem::path& file) {
  // With an error code, exists() reports a failed check as false instead of throwing, so an
  // unreadable location is treated like a missing file.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    LogError("Input configuration " + file.string() + " is missing; keeping the default keys");
    return Defaults();
  }
  std::string error;
  auto v = ReadJsonFile(file.string(), &error);
  if (v) {
    // Kept apart from error so that Fail gets an empty string to write to; the file name is then
    // put in front of its message.
    std::string why;
    if (auto c = FromValue(*v, &why)) return *c;
    error = file.string() + ": " + why;
  }
  LogError("Input configuration not used, keeping the default keys: " + error);
  return Defaults();
}

// Returns the first exact match. The pointer leads into axes, so it holds only while this
// configuration lives and that vector is unchanged.
const InputConfig::Axis* InputConfig::FindAxis(std::string_view name) const {
  for (const Axis& a : axes)
    if (a.name == name) return &a;
  return nullptr;
}

}  // namespace aq
