#pragma once
// The smaller levels of a mipmapped texture, averaged on the CPU.
#include <vector>

#include "app/render/image.h"

namespace aq {

/// Levels 1, 2, ... of the picture down to 1x1: each side halves (rounded down, at least 1)
/// and every pixel is the rounded mean of the 2x2 pixels under it (an odd last row or
/// column is left out; a side of 1 repeats its pixel).
[[nodiscard]] std::vector<PixelImage> MipLevels(const PixelImage& image);

}  // namespace aq
