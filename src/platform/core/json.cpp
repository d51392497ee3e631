/*
 * Turns JSON text into a Value tree and a tree back into indented text. ParseJson checks the size,
 * then lets nlohmann's SAX parser drive ValueBuilder, whose handlers return false to stop the
 * parse. Open containers wait on a stack and join their parent only when they close; the outermost
 * becomes the root. ReadJsonFile puts the path in front of the reason, and ToJsonPretty walks a
 * finished tree through AppendPretty.
 */
#include "platform/core/json.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

namespace aq {
namespace {

// Builds the Value tree straight from the parser's events: one pass, no intermediate
// document and no per-value callback, so the cost stays linear in the text. Refuses
// nesting past the limit, numbers outside the double range and duplicate keys.
class ValueBuilder {
 public:
  explicit ValueBuilder(int maxDepth) : maxDepth_(maxDepth) {}

  bool null() { return Add(Value()); }
  bool boolean(bool b) { return Add(Value(b)); }
  bool number_integer(std::int64_t i) { return Add(Value(i)); }
  // The parser reports non-negative integers here. Up to INT64_MAX they stay integers;
  // 9223372036854775808, one more, becomes a double, and larger ones may lose low digits.
  bool number_unsigned(std::uint64_t u) {
    return u > static_cast<std::uint64_t>(INT64_MAX) ? Add(Value(static_cast<double>(u)))
                                                     : Add(Value(static_cast<std::int64_t>(u)));
  }
  bool number_float(double d, const std::string& text) {
    if (!std::isfinite(d)) return Refuse("the number " + text + " at " + Path() + " is out of range");
    return Add(Value(d));
  }
  bool string(std::string& s) { return Add(Value(std::move(s))); }
  bool binary(nlohmann::json::binary_t&) { return Refuse("binary data at " + Path()); }

  bool start_object(std::size_t) { return Open(Value::Object()); }
  bool start_array(std::size_t) { return Open(Value::Array()); }
  bool key(std::string& k) {
    Level& top = stack_.back();
    // The set takes its copy of k before the move below; the name then waits in the level until
    // Add attaches its value.
    if (!top.seen.insert(k).second) return Refuse("the key \"" + k + "\" appears twice in " + Path());
    top.key = std::move(k);
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& ex) {
    if (error_.empty()) error_ = ex.what();
    return false;
  }

  [[nodiscard]] const std::string& Error() const { return error_; }
  [[nodiscard]] Value TakeRoot() { return std::move(root_); }

 private:
  struct Level {
    Value value;
    std::string key;                        // the key of the member being read (objects)
    std::unordered_set<std::string> seen;   // keys of this object so far
  };

  bool Refuse(std::string why) {
    // The first reason wins, so a later report cannot replace it.
    if (error_.empty()) error_ = std::move(why);
    return false;
  }

  // Takes each finished value: it is the root when nothing is open, otherwise the next element or
  // the member named by the pending key.
  bool Add(Value v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return true;
    }
    Level& top = stack_.back();
    if (top.value.IsObject()) {
      top.value.Append(std::move(top.key), std::move(v));
      top.key.clear();
    } else {
      top.value.Push(std::move(v));
    }
    return true;
  }

  bool Open(Value container) {
    // Checked before the push, so maxDepth containers may be open at once: with a limit of 2,
    // [[1]] passes and [[[1]]] is refused.
    if (static_cast<int>(stack_.size()) >= maxDepth_) return Refuse("nesting deeper than " + std::to_string(maxDepth_));
    stack_.push_back(Level{std::move(container), {}, {}});
    return true;
  }

  bool Close() {
    // The value must leave the level before the pop destroys it, and the pop must precede Add so
    // that the top is the parent.
    Value done = std::move(stack_.back().value);
    stack_.pop_back();
    return Add(std::move(done));
  }

  // The JSON pointer of the place being read, for messages.
  [[nodiscard]] std::string Path() const {
    std::string out;
    for (const Level& level : stack_) {
      out += '/';
      // An array's size counts its finished elements, which is the index of the one being read:
      // the third element under "a" gives /a/2.
      out += level.value.IsObject() ? level.key : std::to_string(level.value.size());
    }
    return out.empty() ? "/" : out;
  }

  int maxDepth_;
  std::vector<Level> stack_;
  Value root_;
  std::string error_;
};

void AppendNumber(std::string& out, double d) {
  // JSON has no spelling for infinity or NaN.
  if (!std::isfinite(d)) {
    out += "null";
    return;
  }
  char buf[32];
  // Without a format, to_chars gives the shortest text that reads back as the same double: 3.0
  // comes out as 3 and gets its .0 below, while 1e+30 is left alone.
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
  std::string_view text(buf, ec == std::errc() ? static_cast<std::size_t>(end - buf) : 0);
  out += text;
  // Keep a number that is a float reading as one.
  if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

void AppendPretty(std::string& out, const Value& v, int indent, int level) {
  // depth counts levels, not spaces: an indent of 2 at depth 3 gives 6 spaces.
  const auto newline = [&](int depth) {
    out += '\n';
    out.append(static_cast<std::size_t>(indent * depth), ' ');
  };
  switch (v.kind()) {
    case Value::Kind::Float: AppendNumber(out, v.AsDouble()); return;
    case Value::Kind::Array:
      if (v.size() == 0) {
        out += "[]";
        return;
      }
      out += '[';
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) out += ',';
        newline(level + 1);
        AppendPretty(out, v[i], indent, level + 1);
      }
      newline(level);
      out += ']';
      return;
    case Value::Kind::Object:
      if (v.Keys().empty()) {
        out += "{}";
        return;
      }
      out += '{';
      for (std::size_t i = 0; i < v.Keys().size(); ++i) {
        if (i) out += ',';
        newline(level + 1);
        // Written through a string Value, so keys and string values share one writer.
        out += Value(v.Keys()[i]).ToJson();
        out += ": ";
        AppendPretty(out, v.Member(i), indent, level + 1);
      }
      newline(level);
      out += '}';
      return;
    default: out += v.ToJson(); return;
  }
}

}  // namespace

std::optional<Value> ParseJson(std::string_view text, std::string* error, JsonLimits limits) {
  auto fail = [&](std::string why) -> std::optional<Value> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // Tested before any parsing, so an oversized text is turned away at once.
  if (text.size() > limits.maxBytes) return fail("text of " + std::to_string(text.size()) + " bytes is over the limit");
  ValueBuilder builder(limits.maxDepth);
  bool ok = false;
  try {
    // Strict mode refuses anything but whitespace after the first value.
    ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                                   /*strict=*/true, /*ignore_comments=*/false);
  } catch (const nlohmann::json::exception& e) {
    return fail(e.what());
  }
  if (!ok) return fail(builder.Error().empty() ? "the text is not JSON" : builder.Error());
  return builder.TakeRoot();
}

std::optional<Value> ReadJsonFile(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot be opened";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string why;
  auto v = ParseJson(ss.str(), &why);
  if (!v && error) *error = path + ": " + why;
  return v;
}

std::string ToJsonPretty(const Value& v, int indent) {
  std::string out;
  AppendPretty(out, v, indent, 0);
  return out;
}

}  // namespace aq
