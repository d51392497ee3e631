#pragma once
// An RGBA8 picture in memory, top row first.
#include <cstdint>
#include <vector>

namespace aq {

/// One pixel, 8 bits a channel.
struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba8&) const = default;
};

/// Width x height pixels, 4 bytes each.
class PixelImage {
 public:
  PixelImage() = default;
  /// A width x height image filled with `fill`; sizes below 0 count as 0.
  PixelImage(int width, int height, Rgba8 fill = {});

  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] bool Empty() const { return width_ == 0 || height_ == 0; }
  /// Pixel at (x, y) from the top-left; coordinates outside are clamped to the edge
  /// (a transparent black pixel for an empty image).
  [[nodiscard]] Rgba8 At(int x, int y) const;
  /// Sets a pixel; writes outside the image are ignored.
  void Set(int x, int y, Rgba8 colour);
  /// Rows top first, 4 bytes a pixel.
  [[nodiscard]] const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  [[nodiscard]] std::vector<std::uint8_t>& Bytes() { return bytes_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace aq
