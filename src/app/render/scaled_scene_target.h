#pragma once
// A framebuffer smaller than the output that the 3D scene is drawn into and then scaled
// up to the output with bilinear filtering, so fewer fragments are shaded (--render-scale).
#include <glm/vec2.hpp>

#include <optional>

#include "app/render/frame_target.h"
#include "app/render/gl_handle.h"
#include "app/render/shader_program.h"

namespace aq {

/// Lives inside one GL context; destroy it before the context.
class ScaledSceneTarget {
 public:
  /// The scene size for an output size at a scale: each side rounded, at least one pixel;
  /// a scale that is not a number, or outside 0..1, counts as 1.
  [[nodiscard]] static glm::ivec2 SceneSize(glm::ivec2 output, float scale);

  /// Remembers the bound framebuffer as the output and binds the scene framebuffer of
  /// SceneSize(output, scale), re-made when that size changes. Returns the size to draw
  /// the scene at: the output's own when the driver refuses the smaller target.
  glm::ivec2 Begin(glm::ivec2 output, float scale);
  /// Scales the scene up over the whole output and binds the output again.
  void End();

 private:
  bool Make(glm::ivec2 size);

  // A textured triangle rather than glBlitFramebuffer: the software rasteriser scales a
  // blit several times slower than it draws one.
  std::optional<ShaderProgram> program_;
  GlHandle emptyArray_;
  FrameTarget target_;
  glm::ivec2 output_{0, 0};
  unsigned int outputFramebuffer_ = 0;
  bool active_ = false;  // Begin bound the scene framebuffer
  bool broken_ = false;  // the driver refused the target once: draw at full size from then on
};

}  // namespace aq
