/*
 * Sends the scene into an offscreen target between Begin and End, then stretches its colour
 * texture over the framebuffer that was bound when Begin ran. End acts only if Begin bound that
 * target, so calling it after a fallback changes nothing. A failed build of the program or target
 * sets broken_, and Begin then hands back the output size without touching GL.
 */
#include "app/render/scaled_scene_target.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/render/shader_sources.h"
#include "platform/core/log.h"

namespace aq {

glm::ivec2 ScaledSceneTarget::SceneSize(glm::ivec2 output, float scale) {
  // NaN passes both range comparisons, so it needs its own test before it can reach lround.
  if (!std::isfinite(scale) || scale <= 0 || scale > 1) scale = 1;
  // 800 by 601 at 0.5 gives 400 by 301, as lround takes 300.5 away from zero.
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
  std::string error;
  if (!target_.Make(size, error)) {
    LogError("ScaledSceneTarget: the scene " + error + "; drawing the scene at full size");
    return false;
  }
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
  if ((size != target_.Size() || !target_.Made()) && !Make(size)) {
    broken_ = true;
    return output;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target_.Framebuffer());
  active_ = true;
  return target_.Size();
}

void ScaledSceneTarget::End() {
  if (!active_) return;
  active_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, outputFramebuffer_);
  glViewport(0, 0, output_.x, output_.y);
  // State left on by the scene could clip, reject or blend the triangle that must replace the
  // whole output.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  program_->Use();
  program_->Set("uScene", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, target_.Colour());
  glBindVertexArray(emptyArray_.Id());
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
}

}  // namespace aq
