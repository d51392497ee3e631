/*
 * Picks a base folder from the environment, asking the password database only when HOME is unset
 * or empty.
 */
#include "platform/services/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace aq {

namespace fs = std::filesystem;

fs::path UserBaseFolder(const char* variable, const fs::path& underHome) {
  // The base directory rules ignore a relative value.
  if (const char* xdg = std::getenv(variable); xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute())
    return fs::path(xdg);
  fs::path home;
  if (const char* h = std::getenv("HOME"); h != nullptr && *h != '\0') {
    home = h;
  } else {
    passwd pw{};
    passwd* found = nullptr;
    // Holds the text pw_dir points to, so home must copy it before this block ends.
    std::vector<char> buf(16384);
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr && found->pw_dir != nullptr)
      home = found->pw_dir;
  }
  // If no home was found, this is just the relative underHome.
  return home / underHome;
}

}  // namespace aq
