/*
 * Looks up and adds object members and writes a value tree as JSON text. An object's keys_ and
 * items_ run in parallel, key i naming item i, so both must grow together. ToJson walks the tree
 * recursively through AppendJson into one string.
 */
#include "platform/core/value.h"

#include <cmath>
#include <cstdio>

namespace aq {

// A linear search: with duplicate keys from Append, the first one wins. The pointer refers into
// items_, so adding members can invalidate it.
const Value* Value::Find(std::string_view key) const {
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) return &items_[i];
  return nullptr;
}

void Value::Set(std::string key, Value v) {
  kind_ = Kind::Object;
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) {
      // Replacing a value keeps the member's place in the order.
      items_[i] = std::move(v);
      return;
    }
  keys_.push_back(std::move(key));
  items_.push_back(std::move(v));
}

void Value::Append(std::string key, Value v) {
  kind_ = Kind::Object;
  keys_.push_back(std::move(key));
  items_.push_back(std::move(v));
}

static void AppendEscaped(std::string& out, const std::string& s) {
  out += '"';
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

static void AppendJson(std::string& out, const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null: out += "null"; break;
    case Value::Kind::Bool: out += v.AsBool() ? "true" : "false"; break;
    case Value::Kind::Int: out += std::to_string(v.AsInt()); break;
    case Value::Kind::Float: {
      double d = v.AsDouble();
      // JSON has no infinity or NaN.
      if (!std::isfinite(d)) { out += "null"; break; }
      char buf[32];
      // Nine significant digits are enough to restore any float; 0.1f prints as 0.100000001, and
      // 2.0 as plain 2.
      std::snprintf(buf, sizeof buf, "%.9g", d);
      out += buf;
      break;
    }
    case Value::Kind::String: AppendEscaped(out, v.AsString()); break;
    case Value::Kind::Array:
      out += '[';
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) out += ',';
        AppendJson(out, v[i]);
      }
      out += ']';
      break;
    case Value::Kind::Object:
      out += '{';
      for (std::size_t i = 0; i < v.Keys().size(); ++i) {
        if (i) out += ',';
        AppendEscaped(out, v.Keys()[i]);
        out += ':';
        AppendJson(out, v.Member(i));
      }
      out += '}';
      break;
  }
}

std::string Value::ToJson() const {
  std::string out;
  AppendJson(out, *this);
  return out;
}

const char* Value::KindName(Kind k) {
  switch (k) {
    case Kind::Null: return "null";
    case Kind::Bool: return "a boolean";
    case Kind::Int: return "an integer";
    case Kind::Float: return "a number";
    case Kind::String: return "a text";
    case Kind::Array: return "an array";
    case Kind::Object: return "an object";
  }
  return "?";
}

}  // namespace aq
