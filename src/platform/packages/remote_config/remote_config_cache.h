#pragma once
// The last configuration fetched successfully, kept in a file of the data folder so that
// a start without network still has it.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/value.h"

namespace aq {

class RemoteConfigCache {
 public:
  /// Largest cache file read back, in bytes.
  static constexpr std::size_t kMaxBytes = 1u << 20;

  /// A cache in this file; an empty path keeps nothing.
  explicit RemoteConfigCache(std::filesystem::path file = {}) : file_(std::move(file)) {}

  [[nodiscard]] const std::filesystem::path& File() const { return file_; }
  [[nodiscard]] bool Enabled() const { return !file_.empty(); }
  /// The cached configuration; nullopt when there is none, or with *error when the file
  /// cannot be used.
  [[nodiscard]] std::optional<Value> Load(std::string* error) const;
  /// Replaces the cached configuration (written to a temporary file, then renamed, so a
  /// crash leaves the old one or the new one). False with *error on failure.
  bool Save(const Value& config, std::string* error) const;
  /// Forgets the cached configuration.
  void Remove() const;

 private:
  std::filesystem::path file_;
};

}  // namespace aq
