/*
 * Render uploads one draw list at a time into a shared vertex and index buffer, cuts each command
 * into runs of like triangles and issues one draw call per run, changing program just when the
 * kind of run changes. Create comes first, with a context current, because it builds both programs
 * and the GL objects Render relies on. CollectOpaqueUiTriangles walks the same draw data on the
 * CPU and makes no GL calls of its own. Once Render has begun drawing, it ends by clearing its
 * bindings, scissoring and blending.
 */
#include "app/window/ui_draw_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

#include <glm/mat4x4.hpp>

#include "app/render/growing_buffer.h"
#include "app/render/shader_sources.h"

namespace aq {

namespace {

// Maps the display rectangle to clip space with y flipped, as ImGui's y grows downwards. For an
// 800x600 display at the origin, x = 0 gives -1 and x = 800 gives 1, while y = 0 gives 1 and y =
// 600 gives -1.
glm::mat4 Orthographic(const ImDrawData& data) {
  const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
  const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
  glm::mat4 m(0.0f);
  m[0][0] = 2.0f / (r - l);
  m[1][1] = 2.0f / (t - b);
  m[2][2] = -1.0f;
  m[3][0] = (r + l) / (l - r);
  m[3][1] = (t + b) / (b - t);
  m[3][3] = 1.0f;
  return m;
}

void SetUiState(int framebufferWidth, int framebufferHeight) {
  glViewport(0, 0, framebufferWidth, framebufferHeight);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha has its own source factor of one, so the target's alpha builds up as coverage: half over
  // half gives 0.5 + 0.5 * 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace

void CollectOpaqueUiTriangles(const ImDrawData& data, ImVec2 whiteUv, std::vector<glm::vec2>& corners) {
  corners.clear();
  const ImVec2 from = data.DisplayPos, to{from.x + data.DisplaySize.x, from.y + data.DisplaySize.y};
  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList& list = *data.CmdLists[l];
    const std::span<const ImDrawVert> vertices(list.VtxBuffer.Data, static_cast<std::size_t>(list.VtxBuffer.Size));
    const std::span<const ImDrawIdx> indices(list.IdxBuffer.Data, static_cast<std::size_t>(list.IdxBuffer.Size));
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      // The triangles are collected unclipped, so a command with a tighter clip rectangle could
      // report area that is never painted.
      const bool wholeDisplay =
          cmd.ClipRect.x <= from.x && cmd.ClipRect.y <= from.y && cmd.ClipRect.z >= to.x && cmd.ClipRect.w >= to.y;
      if (cmd.UserCallback != nullptr || !wholeDisplay || cmd.VtxOffset >= vertices.size()) continue;
      // Remembers where this command's corners start, so the loop below converts the new ones
      // alone and does not scale earlier ones twice. With the display at the origin and a scale of
      // 2, (10, 20) becomes (20, 40).
      const std::size_t before = corners.size();
      AppendOpaqueFlatTriangles(vertices.subspan(cmd.VtxOffset), indices, cmd.IdxOffset, cmd.ElemCount, whiteUv,
                                corners);
      for (std::size_t k = before; k < corners.size(); ++k) {
        corners[k] = {(corners[k].x - from.x) * data.FramebufferScale.x,
                      (corners[k].y - from.y) * data.FramebufferScale.y};
      }
    }
  }
}

std::unique_ptr<UiDrawRenderer> UiDrawRenderer::Create(std::string& error) {
  std::unique_ptr<UiDrawRenderer> ui(new UiDrawRenderer());
  std::optional<ShaderProgram> textured =
      ShaderProgram::Build("ui", ShaderSources::kUiVertex, ShaderSources::kUiFragment, error);
  if (!textured) return nullptr;
  // Both programs share their sources; the define goes in front of the fragment source to select
  // the variant without a texture.
  std::optional<ShaderProgram> flat = ShaderProgram::Build(
      "flat ui", ShaderSources::kUiVertex,
      std::string(ShaderSources::kUntexturedDefine) + ShaderSources::kUiFragment, error);
  if (!flat) return nullptr;
  ui->textured_ = std::move(*textured);
  ui->flat_ = std::move(*flat);
  ui->vertexArray_ = GlHandle::Generate(GlObjectKind::VertexArray);
  ui->vertexBuffer_ = GlHandle::Generate(GlObjectKind::Buffer);
  ui->indexBuffer_ = GlHandle::Generate(GlObjectKind::Buffer);
  glBindVertexArray(ui->vertexArray_.Id());
  // The enabled flags are stored in the vertex array, so setting them once here is enough;
  // BindVertices fills in the pointers later.
  for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
  glBindVertexArray(0);
  return ui;
}

// Points the attributes at the list's vertices from `vertexOffset` on; moving the pointers
// stands in for a base vertex, which GL ES 3.0 lacks.
void UiDrawRenderer::BindVertices(std::size_t vertexOffset) const {
  const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
  const std::size_t base = vertexOffset * sizeof(ImDrawVert);
  // glVertexAttribPointer records whichever buffer is bound at the time, so this bind has to come
  // first.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.Id());
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offsetof(ImDrawVert, uv)));
  // Normalised, so a colour byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(base + offsetof(ImDrawVert, col)));
}

void UiDrawRenderer::Render(const ImDrawData& data, ImVec2 whiteUv) {
  stats_ = {};
  const int fbWidth = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
  const int fbHeight = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
  // A display without area, such as a minimised window, ends here with the stats already reset to
  // zero and GL untouched.
  if (fbWidth <= 0 || fbHeight <= 0 || data.CmdListsCount <= 0) return;

  SetUiState(fbWidth, fbHeight);
  const glm::mat4 projection = Orthographic(data);
  for (const ShaderProgram* program : {&flat_, &textured_}) {
    program->Use();
    program->Set("uProjection", projection);
    program->Set("uTexture", 0);
  }
  // The loop above leaves the textured program in use because it comes last. Swapping the two
  // there without changing this line would make the first switch below go wrong.
  const ShaderProgram* current = &textured_;
  glBindVertexArray(vertexArray_.Id());
  constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;

  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList& list = *data.CmdLists[l];
    const std::span<const ImDrawVert> vertices(list.VtxBuffer.Data, static_cast<std::size_t>(list.VtxBuffer.Size));
    const std::span<const ImDrawIdx> indices(list.IdxBuffer.Data, static_cast<std::size_t>(list.IdxBuffer.Size));
    if (vertices.empty() || indices.empty()) continue;
    // Each list overwrites the previous one's data, so its draws have to be issued before the next
    // upload. The index buffer binding belongs to the vertex array, which is why that is bound
    // beforehand.
    UploadToGrowingBuffer(GL_ARRAY_BUFFER, vertexBuffer_.Id(), vertexCapacity_, vertices.data(), vertices.size_bytes());
    UploadToGrowingBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_.Id(), indexCapacity_, indices.data(),
                          indices.size_bytes());
    std::size_t boundOffset = 0;
    BindVertices(boundOffset);

    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback != nullptr) {
        if (cmd.UserCallback == ImDrawCallback_ResetRenderState) {
          SetUiState(fbWidth, fbHeight);
        } else {
          cmd.UserCallback(&list, &cmd);
        }
        continue;
      }
      const float x0 = (cmd.ClipRect.x - data.DisplayPos.x) * data.FramebufferScale.x;
      const float y0 = (cmd.ClipRect.y - data.DisplayPos.y) * data.FramebufferScale.y;
      const float x1 = (cmd.ClipRect.z - data.DisplayPos.x) * data.FramebufferScale.x;
      const float y1 = (cmd.ClipRect.w - data.DisplayPos.y) * data.FramebufferScale.y;
      // An empty clip draws nothing, and glScissor rejects negative sizes. The offset test keeps
      // the subspan below within the vertices.
      if (x1 <= x0 || y1 <= y0 || cmd.VtxOffset >= vertices.size()) continue;
      // GL measures the scissor from the bottom edge: in a 600-pixel-high target, a clip from y =
      // 100 to 300 starts at 600 - 300 = 300 and is 200 high.
      glScissor(static_cast<int>(x0), static_cast<int>(static_cast<float>(fbHeight) - y1), static_cast<int>(x1 - x0),
                static_cast<int>(y1 - y0));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(cmd.GetTexID())));
      if (cmd.VtxOffset != boundOffset) {
        boundOffset = cmd.VtxOffset;
        BindVertices(boundOffset);
      }
      runs_.clear();
      // Index values count from the command's vertex offset, hence the subspan, while the indices
      // are passed whole: a run's firstIndex is used below as a position in the entire index
      // buffer.
      SplitUiTriangleRuns(vertices.subspan(cmd.VtxOffset), indices, cmd.IdxOffset, cmd.ElemCount, whiteUv, runs_);
      for (const UiTriangleRun& run : runs_) {
        const ShaderProgram* program = run.kind == UiRunKind::Flat ? &flat_ : &textured_;
        if (program != current) {
          program->Use();
          current = program;
        }
        // The last argument is a byte offset into the bound index buffer: index 300 of 16-bit
        // indices is byte 600.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), kIndexType,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(run.firstIndex) * sizeof(ImDrawIdx)));
        ++stats_.drawCalls;
        (run.kind == UiRunKind::Flat ? stats_.flatTriangles : stats_.texturedTriangles) +=
            static_cast<int>(run.indexCount / 3);
      }
    }
  }

  // Leave GL as the scene drawing expects it.
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

}  // namespace aq
