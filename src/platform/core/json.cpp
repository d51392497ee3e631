#include "platform/core/json.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace aq {
namespace {

Value FromJson(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return Value();
    case nlohmann::json::value_t::boolean: return Value(j.get<bool>());
    case nlohmann::json::value_t::number_integer: return Value(j.get<std::int64_t>());
    case nlohmann::json::value_t::number_unsigned: {
      auto u = j.get<std::uint64_t>();
      return u > static_cast<std::uint64_t>(INT64_MAX) ? Value(static_cast<double>(u))
                                                       : Value(static_cast<std::int64_t>(u));
    }
    case nlohmann::json::value_t::number_float: return Value(j.get<double>());
    case nlohmann::json::value_t::string: return Value(j.get<std::string>());
    case nlohmann::json::value_t::array: {
      Value v = Value::Array();
      for (const auto& e : j) v.Push(FromJson(e));
      return v;
    }
    case nlohmann::json::value_t::object: {
      Value v = Value::Object();
      for (auto it = j.begin(); it != j.end(); ++it) v.Set(it.key(), FromJson(it.value()));
      return v;
    }
    default: return Value();
  }
}

nlohmann::ordered_json ToNlohmann(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null: return nullptr;
    case Value::Kind::Bool: return v.AsBool();
    case Value::Kind::Int: return v.AsInt();
    case Value::Kind::Float: return v.AsDouble();
    case Value::Kind::String: return v.AsString();
    case Value::Kind::Array: {
      auto a = nlohmann::ordered_json::array();
      for (const auto& e : v.Items()) a.push_back(ToNlohmann(e));
      return a;
    }
    case Value::Kind::Object: {
      auto o = nlohmann::ordered_json::object();
      for (std::size_t i = 0; i < v.Keys().size(); ++i) o[v.Keys()[i]] = ToNlohmann(v.Member(i));
      return o;
    }
  }
  return nullptr;
}

}  // namespace

std::optional<Value> ParseJson(std::string_view text, std::string* error, JsonLimits limits) {
  auto fail = [&](std::string why) -> std::optional<Value> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (text.size() > limits.maxBytes) return fail("text of " + std::to_string(text.size()) + " bytes is over the limit");
  int depth = 0;
  bool tooDeep = false;
  // The callback sees every nesting step, so over-deep input is cut off while parsing.
  auto cb = [&](int d, nlohmann::json::parse_event_t ev, nlohmann::json&) {
    if (ev == nlohmann::json::parse_event_t::object_start || ev == nlohmann::json::parse_event_t::array_start) {
      depth = d;
      if (d >= limits.maxDepth) tooDeep = true;
    }
    return !tooDeep;
  };
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text.begin(), text.end(), cb, /*allow_exceptions=*/true, /*ignore_comments=*/false);
  } catch (const nlohmann::json::exception& e) {
    if (tooDeep) return fail("nesting deeper than " + std::to_string(limits.maxDepth));
    return fail(e.what());
  }
  if (tooDeep || j.is_discarded()) return fail("nesting deeper than " + std::to_string(limits.maxDepth));
  (void)depth;
  return FromJson(j);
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

std::string ToJsonPretty(const Value& v, int indent) { return ToNlohmann(v).dump(indent); }

}  // namespace aq
