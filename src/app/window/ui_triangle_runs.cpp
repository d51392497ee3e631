/*
 * Sorts the triangles of an index range by whether their colour comes from the vertices alone.
 * Both public functions bound the range with TrianglesEnd and ask KindOf about each triangle; one
 * merges neighbours of equal kind into runs, the other collects corner positions. Results are
 * appended, and nothing is kept between calls.
 */
#include "app/window/ui_triangle_runs.h"

#include <algorithm>

namespace aq {

namespace {

UiRunKind KindOf(std::span<const ImDrawVert> vertices, const ImDrawIdx* corner, ImVec2 whiteUv) {
  for (int k = 0; k < 3; ++k) {
    // Must come before the uv read, which would otherwise run past the vertices.
    if (corner[k] >= vertices.size()) return UiRunKind::Textured;
    const ImVec2& uv = vertices[corner[k]].uv;
    if (uv.x != whiteUv.x || uv.y != whiteUv.y) return UiRunKind::Textured;
  }
  return UiRunKind::Flat;
}

// The end of the whole triangles over [first, first + count), within the list.
std::uint32_t TrianglesEnd(std::span<const ImDrawIdx> indices, std::uint32_t first, std::uint32_t count) {
  // Needs first within the list, or the subtraction wraps; callers return early for that. With 10
  // indices, first 3 and count 9, 7 remain, so the end is 3 + 6 = 9.
  return first + std::min<std::uint32_t>(count, static_cast<std::uint32_t>(indices.size()) - first) / 3 * 3;
}

}  // namespace

void SplitUiTriangleRuns(std::span<const ImDrawVert> vertices, std::span<const ImDrawIdx> indices,
                         std::uint32_t first, std::uint32_t count, ImVec2 whiteUv, std::vector<UiTriangleRun>& runs) {
  if (first >= indices.size()) return;
  const std::uint32_t end = TrianglesEnd(indices, first, count);
  const std::size_t before = runs.size();
  for (std::uint32_t i = first; i < end; i += 3) {
    const UiRunKind kind = KindOf(vertices, &indices[i], whiteUv);
    // Comparing with before keeps a run left by an earlier call from being extended.
    if (runs.size() > before && runs.back().kind == kind) {
      runs.back().indexCount += 3;
    } else {
      runs.push_back({i, 3, kind});
    }
  }
}

void AppendOpaqueFlatTriangles(std::span<const ImDrawVert> vertices, std::span<const ImDrawIdx> indices,
                               std::uint32_t first, std::uint32_t count, ImVec2 whiteUv,
                               std::vector<glm::vec2>& corners) {
  if (first >= indices.size()) return;
  const std::uint32_t end = TrianglesEnd(indices, first, count);
  for (std::uint32_t i = first; i < end; i += 3) {
    if (KindOf(vertices, &indices[i], whiteUv) != UiRunKind::Flat) continue;  // also checks the indices
    const auto opaque = [&](int k) { return (vertices[indices[i + k]].col & IM_COL32_A_MASK) == IM_COL32_A_MASK; };
    if (!opaque(0) || !opaque(1) || !opaque(2)) continue;
    for (int k = 0; k < 3; ++k) {
      const ImVec2& p = vertices[indices[i + k]].pos;
      corners.emplace_back(p.x, p.y);
    }
  }
}

}  // namespace aq
