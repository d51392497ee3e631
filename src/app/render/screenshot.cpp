/*
 * Reads pixels back from GL, turns them the right way up, makes them opaque and encodes them as
 * PNG. Capture reports a bad rectangle as an empty image, which both writers turn into a logged
 * failure, so Save needs no check between the two steps.
 */
#include "app/render/screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/core/log.h"

namespace aq {

namespace {
constexpr int kMaxSide = 16384;
}

PixelImage Screenshot::Capture(int x, int y, int width, int height) {
  // At the cap on both sides, one copy of the pixels takes 16384 * 16384 * 4 bytes, which is 1
  // GiB.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || x < 0 || y < 0) return {};
  PixelImage image(width, height);
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<std::uint8_t> raw(row * static_cast<size_t>(height));
  // With a pack alignment of 8 a row 3 pixels wide would take 16 bytes instead of 12, and the read
  // would run past raw.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // GL hands rows over bottom first; a frame on screen has no transparency.
  for (int r = 0; r < height; ++r) {
    // With height 3, output row 0 comes from raw row 2 and row 2 from raw row 0.
    std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height - 1 - r) * row), row,
                image.Bytes().begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(r) * row));
  }
  for (size_t i = 3; i < image.Bytes().size(); i += 4) image.Bytes()[i] = 255;
  return image;
}

bool Screenshot::WritePng(const PixelImage& image, const std::filesystem::path& file) {
  if (image.Empty()) {
    LogError("Screenshot: nothing to write to " + file.string());
    return false;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    LogError("Screenshot: cannot make folder " + file.parent_path().string() + ": " + ec.message());
    return false;
  }
  const int ok = stbi_write_png(file.string().c_str(), image.Width(), image.Height(), 4, image.Bytes().data(),
                                image.Width() * 4);
  if (ok == 0) {
    LogError("Screenshot: cannot write " + file.string());
    return false;
  }
  return true;
}

bool Screenshot::WritePng(const PixelImage& image, std::FILE* file, const std::string& name) {
  if (image.Empty()) {
    LogError("Screenshot: nothing to write to " + name);
    return false;
  }
  // The encoder's callback returns nothing, so a short write is remembered here and checked once
  // encoding ends.
  struct Sink {
    std::FILE* file;
    bool failed = false;
  } sink{file};
  auto write = [](void* context, void* data, int size) {
    auto* s = static_cast<Sink*>(context);
    if (std::fwrite(data, 1, static_cast<size_t>(size), s->file) != static_cast<size_t>(size)) s->failed = true;
  };
  const int ok = stbi_write_png_to_func(write, &sink, image.Width(), image.Height(), 4, image.Bytes().data(),
                                        image.Width() * 4);
  // The flush brings out errors on bytes still held in the stream's buffer. The file stays open
  // for the caller.
  if (ok == 0 || sink.failed || std::fflush(file) != 0) {
    LogError("Screenshot: cannot write " + name);
    return false;
  }
  return true;
}

bool Screenshot::Save(glm::ivec2 size, const std::filesystem::path& file) {
  return WritePng(Capture(size), file);
}

}  // namespace aq
