#pragma once
// Per-frame uploads into GL buffers that only grow, so the driver keeps one allocation
// instead of making a fresh one every frame.
#include <cstddef>

namespace aq {

/// Binds `buffer` to `target` (a GLenum) and writes `bytes` of data at its start; grows the
/// storage by half again (or to `bytes`) when it is too small, recording the new size in
/// `capacity`.
void UploadToGrowingBuffer(unsigned target, unsigned buffer, std::size_t& capacity, const void* data,
                           std::size_t bytes);

}  // namespace aq
