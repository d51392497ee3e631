/*
 * Writes a headless run to a line-based text tape and reads such a tape back. ReplayRecorder::Open
 * puts down the header, BeginFrame and Input add events stamped with the frame last given to
 * BeginFrame, and Finish adds the end line. ReadReplay goes the other way and fills a ReplayTape,
 * stopping at the first line it cannot take. Both halves share the magic line and the pref form,
 * so a change to one needs the same change in the other. BeginFrame must come before its frame's
 * inputs, and Finish last, since the reader refuses further text after the end line.
 */
#include "app/replay_file.h"

#include <charconv>
#include <sstream>

#include "platform/core/json.h"
#include "platform/core/value.h"

namespace aq {

namespace {

constexpr const char* kMagic = "apequake-replay 1";

// The kind word travels with the value so that ReadPref can restore the kind even where the number
// alone would not tell, as with a float that holds a whole number.
Value PrefLine(const Store::Entry& e) {
  Value line = Value::Array();
  line.Push(Value(e.key));
  switch (e.kind) {
    case StoreKind::Int: line.Push(Value("int")); line.Push(Value(e.i)); break;
    case StoreKind::Float: line.Push(Value("float")); line.Push(Value(e.f)); break;
    case StoreKind::Text: line.Push(Value("text")); line.Push(Value(e.s)); break;
  }
  return line;
}

// Takes only the three-element form PrefLine writes, with a value that fits its kind word:
// ["a","int","x"] is refused. On false e may already hold the key, so the caller must drop it.
bool ReadPref(std::string_view text, Store::Entry& e) {
  const std::optional<Value> v = ParseJson(text);
  if (!v || !v->IsArray() || v->size() != 3 || !(*v)[0].IsString() || !(*v)[1].IsString()) return false;
  e.key = (*v)[0].AsString();
  const std::string& kind = (*v)[1].AsString();
  const Value& value = (*v)[2];
  if (kind == "int" && value.IsInt()) {
    e.kind = StoreKind::Int;
    e.i = static_cast<int>(value.AsInt());
  } else if (kind == "float" && value.IsNumber()) {
    e.kind = StoreKind::Float;
    e.f = static_cast<float>(value.AsDouble());
  } else if (kind == "text" && value.IsString()) {
    e.kind = StoreKind::Text;
    e.s = value.AsString();
  } else {
    return false;
  }
  return true;
}

// The number must fill the whole text: "12" gives 12, while "", "12x" and " 12" fail. from_chars
// also rejects a value too large for T, so 4294967296 is no seed.
template <class T>
bool ReadNumber(std::string_view text, T& out) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

}  // namespace

std::unique_ptr<ReplayRecorder> ReplayRecorder::Open(const std::string& path, const ReplayStart& start,
                                                     std::string* error) {
  std::ofstream out(path, std::ios::trunc);
  if (!out) {
    *error = path + ": cannot be written";
    return nullptr;
  }
  out << kMagic << "\nseed " << start.seed << "\nscene " << start.scene << "\nlevel " << start.level << "\nclock "
      << start.clockStart << "\n";
  for (const Store::Entry& e : start.prefs) out << "pref " << PrefLine(e).ToJson() << "\n";
  return std::unique_ptr<ReplayRecorder>(new ReplayRecorder(std::move(out)));
}

void ReplayRecorder::BeginFrame(long long frame, bool networkReachable, long long clockOffsetSeconds) {
  frame_ = frame;
  // network_ starts at -1, which equals neither answer, so the first frame notes its network state
  // in either case. The offset starts at 0, so a run whose clock is never moved gets no
  // clock-offset line.
  if (network_ != static_cast<int>(networkReachable)) {
    network_ = networkReachable ? 1 : 0;
    out_ << "f " << frame_ << " network " << (networkReachable ? "on" : "off") << "\n";
  }
  if (clockOffset_ != clockOffsetSeconds) {
    clockOffset_ = clockOffsetSeconds;
    out_ << "f " << frame_ << " clock-offset " << clockOffsetSeconds << "\n";
  }
}

void ReplayRecorder::Input(const std::string& line) { out_ << "f " << frame_ << " input " << line << "\n"; }

bool ReplayRecorder::Finish(long long frames, const std::string& hash) {
  out_ << "end " << frames << " hash " << hash << "\n";
  // Buffered text may fail only when it is flushed, so the stream is tested after that. A failed
  // stream stays failed, so earlier write errors show here too.
  out_.flush();
  return static_cast<bool>(out_);
}

bool ReadReplay(const std::string& path, ReplayTape& tape, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = path + ": cannot be read";
    return false;
  }
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& what) {
    *error = path + ":" + std::to_string(number) + ": " + what;
    return false;
  };
  bool ended = false;
  ++number;
  if (!std::getline(in, line) || line != kMagic) return fail(std::string("not a replay file (expected \"") + kMagic + "\")");
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    if (ended) return fail("nothing may follow the end line");
    const std::size_t space = line.find(' ');
    const std::string key = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (key == "seed") {
      if (!ReadNumber(rest, tape.start.seed)) return fail("seed: expected a whole number from 0 to 4294967295");
    } else if (key == "scene") {
      tape.start.scene = rest;
    } else if (key == "level") {
      if (!ReadNumber(rest, tape.start.level) || tape.start.level < 0 || tape.start.level > 15)
        return fail("level: expected 0 (none) to 15");
    } else if (key == "clock") {
      if (!ReadNumber(rest, tape.start.clockStart)) return fail("clock: expected seconds since 1970");
    } else if (key == "pref") {
      Store::Entry e;
      if (!ReadPref(rest, e)) return fail("pref: expected [\"KEY\", \"int\"|\"float\"|\"text\", VALUE]");
      tape.start.prefs.push_back(std::move(e));
    } else if (key == "f") {
      const std::size_t at = rest.find(' ');
      long long frame = 0;
      if (at == std::string::npos || !ReadNumber(std::string_view(rest).substr(0, at), frame) || frame < 0)
        return fail("f: expected a frame number and an event");
      // For "f 42 input event 0 0" the text after the number, "input event 0 0", is kept under
      // frame 42. Lines of one frame stay in file order.
      tape.frames[frame].push_back(rest.substr(at + 1));
    } else if (key == "end") {
      std::istringstream words(rest);
      std::string count, hashWord;
      words >> count >> hashWord >> tape.hash;
      if (!ReadNumber(count, tape.frameCount) || tape.frameCount < 0 || hashWord != "hash" || tape.hash.empty())
        return fail("end: expected \"end FRAMES hash HEX\"");
      ended = true;
    } else {
      return fail("unknown line '" + key + "' (seed, scene, level, clock, pref, f, end)");
    }
  }
  if (!ended) return fail("no end line: the recorded run did not finish");
  return true;
}

}  // namespace aq
