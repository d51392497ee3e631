#pragma once
// Takes the window's screenshots into one folder, each a new file named by date and time,
// and counts what was written and what failed for the closing summary.
#include <glm/vec2.hpp>

#include <filesystem>
#include <string>

namespace aq {

class ScreenshotTaker {
 public:
  explicit ScreenshotTaker(std::filesystem::path dir) : dir_(std::move(dir)) {}
  /// Captures the bound target of that size; a failure is logged and counted.
  void Take(glm::ivec2 size);
  [[nodiscard]] int Written() const { return written_; }
  [[nodiscard]] int Failed() const { return failed_; }
  [[nodiscard]] int Attempts() const { return written_ + failed_; }
  [[nodiscard]] const std::filesystem::path& Dir() const { return dir_; }
  /// "wrote 3 screenshots to DIR (1 failed)".
  [[nodiscard]] std::string Summary() const;

 private:
  std::filesystem::path dir_;
  int written_ = 0;
  int failed_ = 0;
};

}  // namespace aq
