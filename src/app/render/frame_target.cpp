/*
 * Builds a framebuffer that can be drawn into and later read as a texture. Make starts from an
 * empty target and stores the size only after the driver accepts the attachments, so a failed call
 * leaves nothing half made.
 */
#include "app/render/frame_target.h"

#include <epoxy/gl.h>
#include <glm/common.hpp>

#include <string>

namespace aq {

bool FrameTarget::Make(glm::ivec2 size, std::string& error) {
  Free();
  // The size kept may differ from the one asked for: 0x20000 becomes 1x16384.
  size = glm::clamp(size, glm::ivec2(1), glm::ivec2(kMaxSide));
  GLint bound = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  framebuffer_ = GlHandle::Generate(GlObjectKind::Framebuffer);
  colour_ = GlHandle::Generate(GlObjectKind::Texture);
  depth_ = GlHandle::Generate(GlObjectKind::Renderbuffer);
  glBindTexture(GL_TEXTURE_2D, colour_.Id());
  // Null data reserves storage only, so the contents are undefined until something is drawn or
  // cleared.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // GL's default minifying filter expects mipmaps; with this single level the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_.Id());
  // Depth alone: nothing draws with a stencil, and a software rasteriser's depth test then
  // need not keep the stencil bits of each word it writes.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.Id(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.Id());
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // Restored before the status is judged, so success and failure both leave the caller's
  // framebuffer bound.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    error = "framebuffer " + std::to_string(size.x) + "x" + std::to_string(size.y) +
            " is incomplete (status " + std::to_string(status) + ")";
    Free();
    return false;
  }
  size_ = size;
  return true;
}

void FrameTarget::Free() {
  framebuffer_.Reset();
  colour_.Reset();
  depth_.Reset();
  size_ = {0, 0};
}

}  // namespace aq
