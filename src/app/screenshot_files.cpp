/*
 * Chooses a folder for screenshots and opens a new PNG file in it. DefaultDir tries the
 * environment, then the user-dirs.dirs file, then Pictures under the home folder. OpenNew creates
 * the folder it is given, names the file after the time through Stem, and returns an open FILE
 * that the caller must close.
 */
#include "app/screenshot_files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace aq::ScreenshotFiles {

namespace fs = std::filesystem;

namespace {

fs::path Home() {
  const char* h = std::getenv("HOME");
  return h && *h ? fs::path(h) : fs::path(".");
}

// XDG_PICTURES_DIR="$HOME/Pictures" in user-dirs.dirs; relative or odd entries are ignored.
std::string PicturesFromUserDirs() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const fs::path file = (config && *config ? fs::path(config) : Home() / ".config") / "user-dirs.dirs";
  std::ifstream in(file);
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=";
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // Only a leading $HOME is expanded; 5 is its length, so "$HOME/Pictures" keeps "/Pictures".
    if (value.rfind("$HOME", 0) == 0) value = Home().string() + value.substr(5);
    if (!value.empty() && value.front() == '/') return value;
  }
  return {};
}

}  // namespace

fs::path DefaultDir() {
  std::string pictures;
  // A relative path is ignored and the next source is tried.
  if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env == '/') pictures = env;
  if (pictures.empty()) pictures = PicturesFromUserDirs();
  if (pictures.empty()) pictures = (Home() / "Pictures").string();
  return fs::path(pictures) / "apequake";
}

std::string Stem(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char buf[64];
  std::strftime(buf, sizeof buf, "apequake-%Y-%m-%d_%H-%M-%S", &local);
  return buf;
}

std::FILE* OpenNew(const fs::path& dir, std::time_t when, fs::path* chosen, std::string* error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    *error = "cannot make folder " + dir.string() + ": " + ec.message();
    return nullptr;
  }
  const std::string stem = Stem(when);
  // Stem is only exact to the second, so shots within one second share it: the first has no
  // number, the next gets "-2".
  for (int n = 1; n <= 999; ++n) {
    const fs::path file = dir / (n == 1 ? stem + ".png" : stem + "-" + std::to_string(n) + ".png");
    // "x": created here or not at all, so an earlier shot is never written over.
    if (std::FILE* f = std::fopen(file.c_str(), "wbx")) {
      *chosen = file;
      return f;
    }
    // Only a name already taken leads to the next number; another error, such as a full disk,
    // would just repeat.
    if (errno != EEXIST) {
      *error = "cannot write " + file.string() + ": " + std::strerror(errno);
      return nullptr;
    }
  }
  *error = "too many screenshots named " + stem + " in " + dir.string();
  return nullptr;
}

}  // namespace aq::ScreenshotFiles
