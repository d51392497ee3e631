#pragma once
// Opens links with the desktop's handler (xdg-open), or, in log-only mode (headless
// runs), only writes "Open link: URL" to the log.
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/services/links.h"

namespace aq {

enum class LinkMode { Launch, LogOnly };

class SystemLinks final : public Links {
 public:
  explicit SystemLinks(LinkMode mode) : mode_(mode) {}
  ~SystemLinks() override;
  SystemLinks(const SystemLinks&) = delete;
  SystemLinks& operator=(const SystemLinks&) = delete;

  [[nodiscard]] LinkMode Mode() const { return mode_; }

 protected:
  [[nodiscard]] bool Launch(const std::string& url) override;

 private:
  // Collects the exit status of finished openers so they leave no zombie processes.
  void ReapFinished();

  LinkMode mode_;
  std::vector<pid_t> children_;
};

}  // namespace aq
