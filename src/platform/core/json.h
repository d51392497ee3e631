#pragma once
// JSON text <-> Value, with bounds on size and nesting; never throws.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/value.h"

namespace aq {

struct JsonLimits {
  std::size_t maxBytes = 64u << 20;
  int maxDepth = 128;
};

/// Parses JSON text; on failure returns nullopt and a one-line reason in *error.
std::optional<Value> ParseJson(std::string_view text, std::string* error = nullptr, JsonLimits limits = {});
/// Reads and parses a file; the error names the file.
std::optional<Value> ReadJsonFile(const std::string& path, std::string* error = nullptr);
/// Pretty JSON text with the given indent.
std::string ToJsonPretty(const Value& v, int indent = 2);

}  // namespace aq
