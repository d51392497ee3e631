#pragma once
// The application's configuration as the remote configuration service delivers it: a
// set of keys, each holding a JSON value.
#include <string>
#include <string_view>

#include "platform/core/value.h"

namespace aq {

class AppConfig {
 public:
  /// An empty configuration (no keys).
  AppConfig();
  /// A configuration of the members of a JSON object; anything else counts as empty.
  explicit AppConfig(Value entries);

  [[nodiscard]] bool HasKey(std::string_view key) const;
  /// The key's value as JSON text: a text value as it is (services keep JSON as text),
  /// any other value written as compact JSON; def when the key is absent.
  [[nodiscard]] std::string GetJson(std::string_view key, std::string_view def = "{}") const;
  /// The key's boolean; def when the key is absent or holds something else.
  [[nodiscard]] bool GetBool(std::string_view key, bool def = false) const;
  /// The key's text; def when the key is absent or holds something else.
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view def = "") const;
  /// Every key with its value (a JSON object).
  [[nodiscard]] const Value& Entries() const { return entries_; }

 private:
  Value entries_;
};

}  // namespace aq
