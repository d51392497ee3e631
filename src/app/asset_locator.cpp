/*
 * Looks for the game's data folder in order of priority and remembers each place tried for the
 * error text. ProcessAssetSearch gathers the inputs from the process, and FindAssetDir works only
 * on those and the file system.
 */
#include "app/asset_locator.h"

#include <cstdlib>
#include <system_error>

namespace aq {

namespace fs = std::filesystem;

bool IsAssetDir(const fs::path& dir) {
  std::error_code ec;
  // The error_code overloads make a missing or unreadable path read as false instead of throwing.
  return fs::is_directory(dir / "scenes", ec) && fs::is_regular_file(dir / "config" / "game.json", ec);
}

std::string AssetLookup::Error() const {
  std::string text = "apequake: no asset folder found (a folder with scenes/ and config/game.json); looked in";
  for (std::size_t i = 0; i < tried.size(); ++i) text += (i == 0 ? " " : ", ") + tried[i];
  return text + ". Point --asset-dir DIR or APEQUAKE_ASSETS at the game's assets folder.";
}

AssetLookup FindAssetDir(const AssetSearch& search) {
  AssetLookup lookup;
  // Does nothing for an empty path or once a folder is found, so the calls below simply stand in
  // order of priority.
  auto attempt = [&lookup](const fs::path& dir, const std::string& why) {
    if (dir.empty() || lookup.found) return;
    lookup.tried.push_back(dir.string() + " (" + why + ")");
    if (IsAssetDir(dir)) {
      std::error_code ec;
      fs::path absolute = fs::absolute(dir, ec);
      lookup.found = ec ? dir : absolute.lexically_normal();
    }
  };
  // An explicit choice is never silently replaced by another folder.
  if (!search.flag.empty()) {
    attempt(search.flag, "--asset-dir");
    return lookup;
  }
  if (!search.environment.empty()) {
    attempt(search.environment, "APEQUAKE_ASSETS");
    return lookup;
  }
  if (!search.executable.empty()) {
    // For /usr/bin/apequake, bin is /usr/bin and the first folder tried is
    // /usr/share/apequake/assets.
    const fs::path bin = search.executable.parent_path();
    attempt(bin.parent_path() / "share" / "apequake" / "assets", "installed beside " + bin.string());
    attempt(bin / "assets", "beside the binary");
  }
  attempt(search.sourceTree, "source tree of this build");
  return lookup;
}

AssetSearch ProcessAssetSearch(const std::string& flag, const char* argv0) {
  AssetSearch s;
  s.flag = flag;
  if (const char* env = std::getenv("APEQUAKE_ASSETS")) s.environment = env;
  std::error_code ec;
  // The link names the running binary however it was started; argv[0] is the fallback when it
  // cannot be read.
  s.executable = fs::read_symlink("/proc/self/exe", ec);
  if (ec && argv0 && *argv0) s.executable = fs::absolute(argv0, ec);
#ifdef AQ_ASSET_DIR
  s.sourceTree = AQ_ASSET_DIR;
#endif
  return s;
}

}  // namespace aq
