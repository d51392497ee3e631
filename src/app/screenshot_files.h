#pragma once
// Where screenshots go and what they are called: $XDG_PICTURES_DIR/apequake, one file
// per shot named by local date and time, never replacing an earlier file.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

namespace aq {

namespace ScreenshotFiles {
/// $XDG_PICTURES_DIR (from the environment or the user's user-dirs.dirs), else ~/Pictures,
/// with apequake/ below it.
[[nodiscard]] std::filesystem::path DefaultDir();
/// "apequake-2026-12-23_17-05-09" for that local time.
[[nodiscard]] std::string Stem(std::time_t when);
/// Makes the folder and creates a new file for a shot taken at `when`: STEM.png, or
/// STEM-2.png, STEM-3.png... when that name is taken. Null (with *error) on failure;
/// the caller closes the file.
[[nodiscard]] std::FILE* OpenNew(const std::filesystem::path& dir, std::time_t when, std::filesystem::path* chosen,
                                 std::string* error);
}  // namespace ScreenshotFiles

}  // namespace aq
