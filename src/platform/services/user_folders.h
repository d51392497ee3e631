#pragma once
// The user's base folders under the XDG rules: an absolute $XDG_... wins, else a folder
// under the home directory ($HOME, else the account's home).
#include <filesystem>

namespace aq {

/// $variable when it is set to an absolute path, else HOME/underHome (e.g. ".cache").
[[nodiscard]] std::filesystem::path UserBaseFolder(const char* variable, const std::filesystem::path& underHome);

}  // namespace aq
