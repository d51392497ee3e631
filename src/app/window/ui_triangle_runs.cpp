#include "app/window/ui_triangle_runs.h"

#include <algorithm>

namespace aq {

namespace {

UiRunKind KindOf(std::span<const ImDrawVert> vertices, const ImDrawIdx* corner, ImVec2 whiteUv) {
  for (int k = 0; k < 3; ++k) {
    if (corner[k] >= vertices.size()) return UiRunKind::Textured;
    const ImVec2& uv = vertices[corner[k]].uv;
    if (uv.x != whiteUv.x || uv.y != whiteUv.y) return UiRunKind::Textured;
  }
  return UiRunKind::Flat;
}

}  // namespace

void SplitUiTriangleRuns(std::span<const ImDrawVert> vertices, std::span<const ImDrawIdx> indices,
                         std::uint32_t first, std::uint32_t count, ImVec2 whiteUv, std::vector<UiTriangleRun>& runs) {
  if (first >= indices.size()) return;
  const auto end = first + std::min<std::uint32_t>(count, static_cast<std::uint32_t>(indices.size()) - first) / 3 * 3;
  const std::size_t before = runs.size();
  for (std::uint32_t i = first; i < end; i += 3) {
    const UiRunKind kind = KindOf(vertices, &indices[i], whiteUv);
    if (runs.size() > before && runs.back().kind == kind) {
      runs.back().indexCount += 3;
    } else {
      runs.push_back({i, 3, kind});
    }
  }
}

}  // namespace aq
