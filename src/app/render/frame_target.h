#pragma once
// A framebuffer of the context's own: a colour texture, which can be drawn from afterwards,
// and a depth renderbuffer.
#include <glm/vec2.hpp>

#include <string>

#include "app/render/gl_handle.h"

namespace aq {

/// Lives inside one GL context; destroy it with that context current.
class FrameTarget {
 public:
  /// Sides are clamped to 1..kMaxSide pixels.
  static constexpr int kMaxSide = 16384;

  /// Makes the buffers at this size, dropping any earlier ones, and leaves the bound
  /// framebuffer as it was. False when the driver refuses the framebuffer: the target is
  /// then empty and error names the size and the framebuffer status.
  bool Make(glm::ivec2 size, std::string& error);
  void Free();

  [[nodiscard]] bool Made() const { return static_cast<bool>(framebuffer_); }
  [[nodiscard]] unsigned int Framebuffer() const { return framebuffer_.Id(); }
  /// The colour texture (RGBA8, bilinear, clamped to its edges).
  [[nodiscard]] unsigned int Colour() const { return colour_.Id(); }
  /// 0x0 while empty.
  [[nodiscard]] glm::ivec2 Size() const { return size_; }

 private:
  GlHandle framebuffer_, colour_, depth_;
  glm::ivec2 size_{0, 0};
};

}  // namespace aq
