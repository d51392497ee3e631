/*
 * Turns an option text into a file or HTTP source. FromOption picks the kind and leaves URLs to
 * Url, which validates the text and splits it into the origin the HTTP client connects to and the
 * target it requests. Failures come back as nullopt with a reason, not as exceptions thrown here.
 */
#include "platform/packages/remote_config/remote_config_source.h"

#include <algorithm>
#include <cctype>

namespace aq {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // Taking unsigned char matters: tolower is undefined for negative values, which bytes above 127
  // can be as plain char.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool StartsWithScheme(std::string_view s) {
  std::string l = Lower(s.substr(0, 8));
  return l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0;
}

}  // namespace

RemoteConfigSource RemoteConfigSource::File(std::filesystem::path path) {
  RemoteConfigSource s;
  s.kind = Kind::File;
  s.location = path.string();
  return s;
}

std::optional<RemoteConfigSource> RemoteConfigSource::Url(std::string_view url, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<RemoteConfigSource> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (url.size() > kMaxUrlLength) return fail("the URL is longer than " + std::to_string(kMaxUrlLength) + " bytes");
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return fail("the URL contains spaces or control characters");
  const auto sep = url.find("://");
  if (sep == std::string_view::npos) return fail("the URL needs http:// or https://");
  const std::string scheme = Lower(url.substr(0, sep));
  if (scheme != "http" && scheme != "https") return fail("only http:// and https:// URLs are fetched");
  std::string_view rest = url.substr(sep + 3);
  // Without a path, query or fragment the search gives npos, and min turns that into the full
  // length.
  const auto end = std::min(rest.find_first_of("/?#"), rest.size());
  std::string_view authority = rest.substr(0, end);
  if (authority.find('@') != std::string_view::npos) return fail("credentials in the URL are not supported");
  // An authority such as ":8080" has a port but no host.
  if (authority.empty() || authority.front() == ':') return fail("the URL has no host");
  std::string target(rest.substr(end));
  if (auto hash = target.find('#'); hash != std::string::npos) target.erase(hash);
  if (target.empty() || target.front() != '/') target.insert(0, "/");

  RemoteConfigSource s;
  s.kind = Kind::Http;
  s.location = std::string(url);
  s.origin = scheme + "://" + std::string(authority);
  s.target = std::move(target);
  return s;
}

std::optional<RemoteConfigSource> RemoteConfigSource::FromOption(std::string_view option,
                                                                 const std::filesystem::path& assetDir,
                                                                 std::string* error) {
  if (option.empty()) return File(assetDir / "config" / "remote.json");
  if (StartsWithScheme(option)) return Url(option, error);
  if (option.find("://") != std::string_view::npos) {
    if (error) *error = "only http:// and https:// URLs are fetched";
    return std::nullopt;
  }
  return File(std::filesystem::path(option));
}

std::string RemoteConfigSource::Describe() const {
  if (kind == Kind::File) return location;
  // Without a query, find gives npos and substr keeps the whole target.
  return origin + target.substr(0, target.find('?'));
}

}  // namespace aq
