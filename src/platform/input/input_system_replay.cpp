// Recorded input lines of InputSystem: one line per input call, read back by
// ApplyRecorded. Floats are written in their shortest exact form, so a replay feeds the
// very same values.
#include <charconv>
#include <sstream>

#include "platform/input/input_system.h"

namespace aq {

namespace {

bool ReadFloat(std::istringstream& in, float& out) {
  std::string word;
  if (!(in >> word)) return false;
  const auto r = std::from_chars(word.data(), word.data() + word.size(), out);
  return r.ec == std::errc() && r.ptr == word.data() + word.size();
}

// The rest of the line after one space: a name, which may hold spaces.
std::string RestOfLine(std::istringstream& in) {
  std::string rest;
  std::getline(in, rest);
  if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
  return rest;
}

}  // namespace

std::string InputSystem::EventLine(const Event& e) {
  std::string line = "event " + std::to_string(static_cast<int>(e.kind)) + " " + std::to_string(e.id) + " " +
                     RecordedFloat(e.position.x) + " " + RecordedFloat(e.position.y) + " " + RecordedFloat(e.value) +
                     (e.down ? " 1" : " 0");
  if (!e.name.empty()) line += " " + e.name;
  return line;
}

bool InputSystem::ApplyRecorded(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string verb;
  if (!(in >> verb)) return false;
  if (verb == "event") {
    int kind = 0, id = 0, down = 0;
    Vector2 p{0};
    float value = 0;
    if (!(in >> kind >> id) || !ReadFloat(in, p.x) || !ReadFloat(in, p.y) || !ReadFloat(in, value) || !(in >> down))
      return false;
    if (kind < 0 || kind > static_cast<int>(EventKind::ReleaseAll)) return false;
    Event e(static_cast<EventKind>(kind), id, p);
    e.value = value;
    e.down = down != 0;
    e.name = RestOfLine(in);
    Push(std::move(e));
    return true;
  }
  if (verb == "stick") {
    Vector2 v{0};
    if (!ReadFloat(in, v.x) || !ReadFloat(in, v.y)) return false;
    HoldJoystick(v);
    return true;
  }
  if (verb == "stick-release") {
    ReleaseJoystick();
    return true;
  }
  if (verb == "hold-button") {
    int down = 0;
    if (!(in >> down)) return false;
    HoldButton(RestOfLine(in), down != 0);
    return true;
  }
  if (verb == "hold-axis") {
    float v = 0;
    if (!ReadFloat(in, v)) return false;
    HoldAxis(RestOfLine(in), v);
    return true;
  }
  if (verb == "release-axis") {
    ReleaseAxis(RestOfLine(in));
    return true;
  }
  return false;
}

}  // namespace aq
