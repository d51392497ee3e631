#pragma once
// The folder of the player's data (store, settings, log), and a throw-away one for
// scenario runs, which must never touch the player's save.
#include <filesystem>

#include "app/app_options.h"

namespace aq {

/// --data-dir, or the user's data folder ($XDG_DATA_HOME/apequake).
[[nodiscard]] std::filesystem::path DataFolder(const AppOptions& options);

/// A fresh folder under the system's temporary folder, removed with everything in it when
/// this object goes.
class TemporaryDataFolder {
 public:
  TemporaryDataFolder();
  ~TemporaryDataFolder();
  TemporaryDataFolder(const TemporaryDataFolder&) = delete;
  TemporaryDataFolder& operator=(const TemporaryDataFolder&) = delete;
  /// Empty when no folder could be made.
  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace aq
