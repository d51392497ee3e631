/*
 * Opens a new file, captures the target into it and counts the attempt as either written or
 * failed, which Summary then reports.
 */
#include "app/window/screenshot_taker.h"

#include <cstdio>
#include <ctime>

#include "app/render/screenshot.h"
#include "app/screenshot_files.h"
#include "platform/core/log.h"

namespace aq {

void ScreenshotTaker::Take(glm::ivec2 size) {
  std::filesystem::path file;
  std::string error;
  std::FILE* out = ScreenshotFiles::OpenNew(dir_, std::time(nullptr), &file, &error);
  bool ok = out != nullptr;
  if (out) {
    ok = Screenshot::WritePng(Screenshot::Capture(size), out, file.string());
    // fclose stands first so that the file is closed even after a failed write. Its result matters
    // too, because buffered bytes may reach the disk only here.
    ok = std::fclose(out) == 0 && ok;
  } else {
    LogError("Screenshot: " + error);
  }
  if (ok) {
    ++written_;
    Log("Screenshot " + file.string());
  } else {
    ++failed_;
  }
}

std::string ScreenshotTaker::Summary() const {
  std::string text =
      "wrote " + std::to_string(written_) + " screenshot" + (written_ == 1 ? "" : "s") + " to " + dir_.string();
  if (failed_ > 0) text += " (" + std::to_string(failed_) + " failed)";
  return text;
}

}  // namespace aq
