#pragma once
// Generated assets (synthesised clips, procedural pictures) kept on disk between runs, so a
// start reads them instead of making them again. One file per asset, keyed by its kind,
// name, generator version and the cache's salt, written atomically and checked on read:
// a file that is missing, truncated, corrupt or made under another key reads as absent and
// the caller builds the asset afresh. Every call may come from any thread.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace aq {

class AssetCache {
 public:
  /// Files under folder (made on the first write); salt goes into every key (the program's
  /// build, say), so files made by another build are never read back.
  AssetCache(std::filesystem::path folder, std::string salt);

  /// A cache in folder when the folder can be made and written; nullptr with one log line
  /// otherwise (the game then builds every asset itself).
  [[nodiscard]] static std::shared_ptr<const AssetCache> Open(const std::filesystem::path& folder, std::string salt);

  [[nodiscard]] const std::filesystem::path& Folder() const { return folder_; }
  /// The stored bytes of an asset, nullopt unless the file holds exactly what Write stored
  /// under the same kind, name, version and salt.
  [[nodiscard]] std::optional<std::vector<std::byte>> Read(std::string_view kind, std::string_view name,
                                                           std::uint32_t version) const;
  /// Stores the bytes (temporary file, then rename); false when they could not be written,
  /// which leaves any earlier file as it was.
  bool Write(std::string_view kind, std::string_view name, std::uint32_t version,
             std::span<const std::byte> bytes) const;
  /// The file that holds an asset: inside the folder whatever the name holds.
  [[nodiscard]] std::filesystem::path FileOf(std::string_view kind, std::string_view name) const;

 private:
  [[nodiscard]] std::uint64_t Key(std::string_view kind, std::string_view name, std::uint32_t version) const;

  std::filesystem::path folder_;
  std::string salt_;
  mutable std::atomic<unsigned> writes_{0};
};

}  // namespace aq
