#pragma once
// Draws Dear ImGui's draw data into the current GL target. Flat-colour shapes go through a
// program without the texture and textured pieces (text, images) through one with it, in
// the UI's own order; that keeps the pixels of the stock drawing while a software
// rasteriser spends far less on each UI fragment.
#include <imgui.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/render/gl_handle.h"
#include "app/render/shader_program.h"
#include "app/window/ui_triangle_runs.h"

namespace aq {

struct UiDrawStats {
  int drawCalls = 0;
  int flatTriangles = 0;
  int texturedTriangles = 0;
};

/// The corners of the triangles of `data` that hide what is under them (flat shapes at full
/// alpha), in framebuffer pixels from the top left, three to a triangle; pieces clipped to
/// less than the whole display are left out. Replaces what `corners` held.
void CollectOpaqueUiTriangles(const ImDrawData& data, ImVec2 whiteUv, std::vector<glm::vec2>& corners);

class UiDrawRenderer {
 public:
  /// Needs a current context; null with the reason in error when a program does not build.
  static std::unique_ptr<UiDrawRenderer> Create(std::string& error);

  /// Draws every list of `data` over what the target holds. `whiteUv` is where the font
  /// atlas keeps its white texel (ImFontAtlas::TexUvWhitePixel).
  void Render(const ImDrawData& data, ImVec2 whiteUv);
  [[nodiscard]] const UiDrawStats& LastStats() const { return stats_; }

 private:
  UiDrawRenderer() = default;
  void BindVertices(std::size_t vertexOffset) const;

  ShaderProgram textured_, flat_;
  GlHandle vertexArray_, vertexBuffer_, indexBuffer_;
  std::size_t vertexCapacity_ = 0, indexCapacity_ = 0;  // bytes
  std::vector<UiTriangleRun> runs_;
  UiDrawStats stats_;
};

}  // namespace aq
