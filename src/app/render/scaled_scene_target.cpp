#include "app/render/scaled_scene_target.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/render/shader_sources.h"
#include "platform/core/log.h"

namespace aq {

glm::ivec2 ScaledSceneTarget::SceneSize(glm::ivec2 output, float scale) {
  if (!std::isfinite(scale) || scale <= 0 || scale > 1) scale = 1;
  auto side = [scale](int n) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(n) * scale))); };
  return {side(output.x), side(output.y)};
}

bool ScaledSceneTarget::Make(glm::ivec2 size) {
  if (!program_) {
    std::string error;
    program_ = ShaderProgram::Build("upscale", ShaderSources::kOverlayVertex, ShaderSources::kUpscaleFragment, error);
    if (!program_) {
      LogError("ScaledSceneTarget: " + error + "; drawing the scene at full size");
      return false;
    }
    emptyArray_ = GlHandle::Generate(GlObjectKind::VertexArray);
  }
  framebuffer_ = GlHandle::Generate(GlObjectKind::Framebuffer);
  colour_ = GlHandle::Generate(GlObjectKind::Texture);
  depth_ = GlHandle::Generate(GlObjectKind::Renderbuffer);
  glBindTexture(GL_TEXTURE_2D, colour_.Id());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_.Id());
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Id());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_.Id(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_.Id());
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, outputFramebuffer_);
  if (!complete) {
    LogError("ScaledSceneTarget: the scene framebuffer is incomplete; drawing the scene at full size");
    framebuffer_.Reset();
    return false;
  }
  size_ = size;
  return true;
}

glm::ivec2 ScaledSceneTarget::Begin(glm::ivec2 output, float scale) {
  active_ = false;
  if (broken_) return output;
  GLint bound = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  outputFramebuffer_ = static_cast<unsigned int>(bound);
  output_ = output;
  const glm::ivec2 size = SceneSize(output, scale);
  if ((size != size_ || !framebuffer_) && !Make(size)) {
    broken_ = true;
    return output;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Id());
  active_ = true;
  return size_;
}

void ScaledSceneTarget::End() {
  if (!active_) return;
  active_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, outputFramebuffer_);
  glViewport(0, 0, output_.x, output_.y);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  program_->Use();
  program_->Set("uScene", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_.Id());
  glBindVertexArray(emptyArray_.Id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
}

}  // namespace aq
