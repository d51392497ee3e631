#pragma once
// Opening web links (store pages, the maker's pages). Only http:// and https:// URLs are
// passed on; every URL that was opened is kept for tests and scripts.
#include <string>
#include <string_view>
#include <vector>

namespace aq {

class Links {
 public:
  /// Longest URL passed on, in bytes.
  static constexpr std::size_t kMaxUrlLength = 4096;

  virtual ~Links() = default;

  /// Opens the URL when IsAllowedUrl accepts it; refuses it with one error line otherwise.
  /// True when the URL was handed on.
  bool Open(std::string_view url);
  /// Every URL handed on so far, oldest first.
  [[nodiscard]] const std::vector<std::string>& Opened() const { return opened_; }
  void ClearOpened() { opened_.clear(); }

  /// True for an http:// or https:// URL (scheme in any case) with something after the
  /// scheme, no spaces or control characters, and at most kMaxUrlLength bytes.
  [[nodiscard]] static bool IsAllowedUrl(std::string_view url);

 protected:
  /// Hands on a URL that passed the check; false when that failed (after logging why).
  [[nodiscard]] virtual bool Launch(const std::string& url) = 0;

 private:
  std::vector<std::string> opened_;
};

}  // namespace aq
