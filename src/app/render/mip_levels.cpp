/*
 * Builds the mip chain by halving the previous level until a 1x1 picture is reached; a 5x2 picture
 * gives 2x1, then 1x1. An empty picture, or one already 1x1, gives no levels.
 */
#include "app/render/mip_levels.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace aq {
namespace {

PixelImage Halved(const PixelImage& src) {
  const int w = std::max(src.Width() / 2, 1), h = std::max(src.Height() / 2, 1);
  PixelImage out(w, h);
  const std::vector<std::uint8_t>& in = src.Bytes();
  std::vector<std::uint8_t>& to = out.Bytes();
  // Byte offset of a pixel; the clamp is what repeats the pixel when a side is 1.
  const auto at = [&](int x, int y) {
    return (static_cast<std::size_t>(std::min(y, src.Height() - 1)) * static_cast<std::size_t>(src.Width()) +
            static_cast<std::size_t>(std::min(x, src.Width() - 1))) * 4;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t a = at(2 * x, 2 * y), b = at(2 * x + 1, 2 * y), c = at(2 * x, 2 * y + 1),
                        d = at(2 * x + 1, 2 * y + 1);
      const std::size_t o = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
      // Adding 2 before dividing rounds to nearest: 1, 2, 2, 2 sum to 7, and 9 / 4 gives 2.
      for (std::size_t k = 0; k < 4; ++k)
        to[o + k] = static_cast<std::uint8_t>((in[a + k] + in[b + k] + in[c + k] + in[d + k] + 2) / 4);
    }
  }
  return out;
}

}  // namespace

std::vector<PixelImage> MipLevels(const PixelImage& image) {
  std::vector<PixelImage> levels;
  if (image.Empty()) return levels;
  for (;;) {
    const PixelImage& last = levels.empty() ? image : levels.back();
    if (last.Width() == 1 && last.Height() == 1) return levels;
    // Finished before push_back, since last may refer into levels, whose storage can move.
    PixelImage next = Halved(last);
    levels.push_back(std::move(next));
  }
}

}  // namespace aq
