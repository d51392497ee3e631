#pragma once
// Where the run keeps the sounds and textures it generates (see AssetCache): a window run
// uses the user's cache folder unless told otherwise; a headless run (tests, tools,
// scenario scripts) keeps nothing unless --cache-dir names a folder.
#include <filesystem>
#include <memory>
#include <string>

#include "app/app_options.h"

namespace aq {

class AssetCache;

/// $XDG_CACHE_HOME/apequake, else ~/.cache/apequake.
[[nodiscard]] std::filesystem::path DefaultCacheFolder();
/// The cache the options ask for: nullptr with --no-cache, without a folder, or when the
/// folder cannot be written (one log line). Its files belong to this build of the program.
[[nodiscard]] std::shared_ptr<const AssetCache> OpenAssetCache(const AppOptions& options);
/// Opens the options' cache (OpenAssetCache) and gives it to the current engine's clip
/// library; returns it for the renderer's textures. Call it before the first scene starts.
std::shared_ptr<const AssetCache> UseAssetCache(const AppOptions& options);
/// Size and modification time of the running program's file, which change with every
/// build; empty when the file cannot be found.
[[nodiscard]] std::string ProgramBuildIdentity();

}  // namespace aq
