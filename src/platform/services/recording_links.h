#pragma once
// Test links: records what would be opened and starts nothing; can be made to fail.
#include <string>

#include "platform/services/links.h"

namespace aq {

class RecordingLinks final : public Links {
 public:
  /// Makes every later hand-on fail (as if no opener were installed).
  void SetFails(bool fails) { fails_ = fails; }

 protected:
  [[nodiscard]] bool Launch(const std::string& /*url*/) override { return !fails_; }

 private:
  bool fails_ = false;
};

}  // namespace aq
