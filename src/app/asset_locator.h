#pragma once
// Finds the folder of the game's data files (scenes, templates, levels, config) so the
// binary runs from a build folder, from an installed prefix or from anywhere with an override.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace aq {

struct AssetSearch {
  /// --asset-dir; when set it is the only folder tried.
  std::string flag;
  /// APEQUAKE_ASSETS; tried only without the flag, and then the only folder tried.
  std::string environment;
  /// The running binary; an installed layout keeps share/apequake/assets beside its bin/.
  std::filesystem::path executable;
  /// The source tree's assets the binary was built from (a run from a build folder).
  std::filesystem::path sourceTree;
};

struct AssetLookup {
  std::optional<std::filesystem::path> found;
  /// Every folder tried, in order, with why it was tried ("--asset-dir", "installed"...).
  std::vector<std::string> tried;
  /// One line for the player when nothing was found, naming where it looked.
  [[nodiscard]] std::string Error() const;
};

/// True when the folder holds game data (a scenes/ folder and config/game.json).
[[nodiscard]] bool IsAssetDir(const std::filesystem::path& dir);

[[nodiscard]] AssetLookup FindAssetDir(const AssetSearch& search);

/// The search of this process: its flag, APEQUAKE_ASSETS, /proc/self/exe and the build's tree.
[[nodiscard]] AssetSearch ProcessAssetSearch(const std::string& flag, const char* argv0);

}  // namespace aq
