#pragma once
// Named outgoing links (a store page, the maker's pages) kept as settings in
// config/links.json, {"name": "https://...", ...}, and opened through the links service.
#include <map>
#include <string>
#include <string_view>

namespace aq {

class LinkSettings {
 public:
  /// Reads a links file: every member must be a text. Errors name the file and the field;
  /// the links read before an error are kept.
  [[nodiscard]] static LinkSettings Read(const std::string& path, std::string* error);
  /// The links of config/links.json under the running engine's asset folder, read once
  /// per folder; a missing or broken file logs one error line and gives no links.
  [[nodiscard]] static const LinkSettings& Game();

  /// The URL set for name, or empty.
  [[nodiscard]] std::string Url(std::string_view name) const;
  /// Opens the link set for name through the links service; an unset one opens nothing
  /// (one log line). True when a URL was handed on.
  bool Open(std::string_view name) const;

 private:
  std::map<std::string, std::string, std::less<>> urls_;
};

}  // namespace aq
