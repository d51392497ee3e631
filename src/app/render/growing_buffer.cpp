/*
 * Reallocates the store only when the data outgrows it, then writes from offset 0; with a capacity
 * of 1000, 1200 bytes make it 1500.
 */
#include "app/render/growing_buffer.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace aq {

void UploadToGrowingBuffer(unsigned target, unsigned buffer, std::size_t& capacity, const void* data,
                           std::size_t bytes) {
  glBindBuffer(target, buffer);
  if (bytes > capacity) {
    capacity = std::max(bytes, capacity * 3 / 2);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace aq
