#pragma once
// Where the remote configuration is fetched from: a local JSON file or an HTTP(S) URL.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace aq {

struct RemoteConfigSource {
  enum class Kind { File, Http };

  /// Longest URL accepted, in bytes.
  static constexpr std::size_t kMaxUrlLength = 2048;

  Kind kind = Kind::File;
  /// The file path, or the URL.
  std::string location;
  /// Http: "http://host:port" and "/path?query" of the URL.
  std::string origin;
  std::string target;

  [[nodiscard]] static RemoteConfigSource File(std::filesystem::path path);
  /// An http:// or https:// URL (scheme in any case) with a host, no credentials, no
  /// spaces or control characters and at most kMaxUrlLength bytes; nullopt with *error.
  [[nodiscard]] static std::optional<RemoteConfigSource> Url(std::string_view url, std::string* error);
  /// The command-line form: empty means assetDir/config/remote.json, an http(s) URL means
  /// that URL, anything else a file path.
  [[nodiscard]] static std::optional<RemoteConfigSource> FromOption(std::string_view option,
                                                                    const std::filesystem::path& assetDir,
                                                                    std::string* error);
  /// For log lines: the file, or the URL without its query (which may carry tokens).
  [[nodiscard]] std::string Describe() const;
};

}  // namespace aq
