/*
 * Wraps a JSON object and reads typed values from it, giving the caller's default where a key does
 * not fit.
 */
#include "platform/packages/remote_config/app_config.h"

#include <utility>

namespace aq {

AppConfig::AppConfig() : entries_(Value::Object()) {}

// The condition is evaluated before either branch, so entries is tested before it is moved from.
AppConfig::AppConfig(Value entries) : entries_(entries.IsObject() ? std::move(entries) : Value::Object()) {}

bool AppConfig::HasKey(std::string_view key) const { return entries_.Find(key) != nullptr; }

std::string AppConfig::GetJson(std::string_view key, std::string_view def) const {
  const Value* v = entries_.Find(key);
  if (!v) return std::string(def);
  // Text holding {"a":1} comes back without added quotes, while the number 5 becomes "5".
  return v->IsString() ? v->AsString() : v->ToJson();
}

bool AppConfig::GetBool(std::string_view key, bool def) const {
  const Value* v = entries_.Find(key);
  return v && v->IsBool() ? v->AsBool() : def;
}

std::string AppConfig::GetString(std::string_view key, std::string_view def) const {
  const Value* v = entries_.Find(key);
  return v && v->IsString() ? v->AsString() : std::string(def);
}

}  // namespace aq
