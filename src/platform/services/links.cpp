#include "platform/services/links.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/log.h"

namespace aq {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Text for a log line: a refused URL may hold anything, so control bytes are shown as '?'.
std::string Printable(std::string_view text) {
  std::string out(text.substr(0, 200));
  std::replace_if(
      out.begin(), out.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
  if (text.size() > 200) out += "...";
  return out;
}

}  // namespace

bool Links::IsAllowedUrl(std::string_view url) {
  if (url.size() > kMaxUrlLength) return false;
  std::size_t rest = 0;
  if (StartsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  if (url.size() == rest || url[rest] == '/') return false;  // no host
  // Spaces and control characters never belong in a URL and could split it downstream.
  return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

bool Links::Open(std::string_view url) {
  if (!IsAllowedUrl(url)) {
    LogError(fmt::format("Open link refused: \"{}\" is not an http:// or https:// URL", Printable(url)));
    return false;
  }
  std::string text(url);
  if (!Launch(text)) return false;
  opened_.push_back(std::move(text));
  return true;
}

}  // namespace aq
