/*
 * Stores one configuration as a JSON file and reads it back through ReadConfigFile. An empty path
 * turns Load, Save and Remove into no-ops, with Save still reporting success.
 */
#include "platform/packages/remote_config/remote_config_cache.h"

#include <fstream>

#include "platform/packages/remote_config/config_fetch.h"

namespace aq {

std::optional<Value> RemoteConfigCache::Load(std::string* error) const {
  if (file_.empty()) return std::nullopt;
  std::error_code ec;
  // A missing file is not an error: *error stays untouched, which lets the caller tell it from an
  // unusable file.
  if (!std::filesystem::exists(file_, ec)) return std::nullopt;
  FetchLimits limits;
  limits.maxBytes = kMaxBytes;
  FetchOutcome o = ReadConfigFile(file_.string(), limits);
  if (!o.ok) {
    if (error) *error = o.error;
    return std::nullopt;
  }
  return std::move(o.config);
}

bool RemoteConfigCache::Save(const Value& config, std::string* error) const {
  if (file_.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  std::filesystem::path tmp = file_;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << config.ToJson();
    // Closing flushes the buffer, so a write that fails late still shows in the test below.
    out.close();
    if (!out) {
      if (error) *error = tmp.string() + " cannot be written";
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::filesystem::rename(tmp, file_, ec);
  if (ec) {
    // The message is built before the cleanup, which overwrites ec.
    if (error) *error = file_.string() + " cannot be replaced (" + ec.message() + ")";
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

void RemoteConfigCache::Remove() const {
  if (file_.empty()) return;
  std::error_code ec;
  std::filesystem::remove(file_, ec);
}

}  // namespace aq
