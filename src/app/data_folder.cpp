/*
 * Picks the folder for the player's data and manages the life of a scratch one.
 */
#include "app/data_folder.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/store/store.h"

namespace aq {

namespace fs = std::filesystem;

fs::path DataFolder(const AppOptions& options) {
  return options.dataDir.empty() ? DefaultStoreFile().parent_path() : fs::path(options.dataDir);
}

TemporaryDataFolder::TemporaryDataFolder() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "apequake-run-XXXXXX").string();
  // mkdtemp fills in the X's in place, so it needs the string's own writable buffer. On failure
  // path_ stays empty and the destructor removes nothing.
  if (char* made = mkdtemp(pattern.data())) path_ = made;
}

TemporaryDataFolder::~TemporaryDataFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace aq
