#pragma once
// Reads back the drawn frame and writes it as a PNG file.
#include <glm/vec2.hpp>

#include <cstdio>
#include <filesystem>

#include "app/render/image.h"

namespace aq {

class Screenshot {
 public:
  /// Pixels of the bound framebuffer's read buffer (the back buffer, or the offscreen
  /// target) in the rectangle from the bottom-left (x, y), returned top row first. An
  /// empty image for an empty or oversized rectangle.
  [[nodiscard]] static PixelImage Capture(int x, int y, int width, int height);
  /// The whole target of that size.
  [[nodiscard]] static PixelImage Capture(glm::ivec2 size) { return Capture(0, 0, size.x, size.y); }
  /// Writes the image as PNG, making missing parent folders; false with an error line on failure.
  static bool WritePng(const PixelImage& image, const std::filesystem::path& file);
  /// Writes the image as PNG into an open file (named in error lines); false on failure.
  static bool WritePng(const PixelImage& image, std::FILE* file, const std::string& name);
  /// Capture of the whole target, written as PNG.
  static bool Save(glm::ivec2 size, const std::filesystem::path& file);
};

}  // namespace aq
