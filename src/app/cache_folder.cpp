/*
 * Builds the key and the folder for the cache of generated assets, then opens it and hands it on.
 * UseAssetCache goes through OpenAssetCache, which passes ProgramBuildIdentity along with the
 * folder.
 */
#include "app/cache_folder.h"

#include <chrono>
#include <system_error>

#include <fmt/format.h>

#include "platform/audio/audio_system.h"
#include "platform/services/asset_cache.h"
#include "platform/services/user_folders.h"

namespace aq {

namespace fs = std::filesystem;

fs::path DefaultCacheFolder() { return UserBaseFolder("XDG_CACHE_HOME", ".cache") / "apequake"; }

// Any failed step gives an empty string, as when the executable was replaced while running and its
// link no longer leads to a file.
std::string ProgramBuildIdentity() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const std::uintmax_t size = fs::file_size(self, ec);
  if (ec) return {};
  const auto time = fs::last_write_time(self, ec);
  if (ec) return {};
  return fmt::format("{}:{}", size, time.time_since_epoch().count());
}

std::shared_ptr<const AssetCache> OpenAssetCache(const AppOptions& options) {
  if (options.noCache || options.cacheDir.empty()) return nullptr;
  // The generators' versions key each file too; the build guards against a change that
  // forgot to raise one.
  return AssetCache::Open(options.cacheDir, ProgramBuildIdentity());
}

// A null cache is handed to the clip library too; without a current audio system the cache is only
// returned.
std::shared_ptr<const AssetCache> UseAssetCache(const AppOptions& options) {
  std::shared_ptr<const AssetCache> cache = OpenAssetCache(options);
  if (AudioSystem* audio = AudioSystem::Current()) audio->Mixer().Clips().UseCache(cache);
  return cache;
}

}  // namespace aq
