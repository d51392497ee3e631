#include "app/window/ui_fill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace aq {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Corner indices are 16-bit; a longer outline (no shape of the UI comes near) is left to the
// draw list's own fill.
constexpr int kMostCorners = 16384;

// Fills the stretch of the outline from corner i to corner j (the polygon of the corners
// between them and the chord j -> i) through the corner halfway round, then each half.
void CutStretch(int i, int j, int n, std::vector<std::uint16_t>& triangles) {
  if (j - i < 2) return;
  const int m = (i + j) / 2;
  for (int k : {i, m, j}) triangles.push_back(static_cast<std::uint16_t>(k % n));
  CutStretch(i, m, n, triangles);
  CutStretch(m, j, n, triangles);
}

// Outward unit normal of the edge a -> b of a clockwise (on screen) outline; zero when the
// corners coincide.
ImVec2 EdgeNormal(ImVec2 a, ImVec2 b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length2 = dx * dx + dy * dy;
  if (length2 <= 0.0f) return {0, 0};
  const float inv = 1.0f / std::sqrt(length2);
  return {dy * inv, -dx * inv};
}

}  // namespace

void CutConvexPolygon(int corners, std::vector<std::uint16_t>& triangles) {
  triangles.clear();
  if (corners < 3 || corners > kMostCorners) return;
  const int n = corners;
  const int b = n / 3, c = 2 * n / 3;
  for (int k : {0, b, c}) triangles.push_back(static_cast<std::uint16_t>(k));
  CutStretch(0, b, n, triangles);
  CutStretch(b, c, n, triangles);
  CutStretch(c, n, n, triangles);
}

void FillConvex(ImDrawList* dl, std::span<const ImVec2> points, ImU32 colour) {
  const int n = static_cast<int>(points.size());
  if (dl == nullptr || n < 3 || (colour & IM_COL32_A_MASK) == 0) return;
  if (n > kMostCorners) {
    dl->AddConvexPolyFilled(points.data(), n, colour);
    return;
  }
  static thread_local std::vector<std::uint16_t> cut;
  CutConvexPolygon(n, cut);
  const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
  const bool fringe = (dl->Flags & ImDrawListFlags_AntiAliasedFill) != 0;
  if (!fringe) {
    dl->PrimReserve(static_cast<int>(cut.size()), n);
    const auto base = static_cast<unsigned>(dl->_VtxCurrentIdx);
    for (const ImVec2& p : points) dl->PrimWriteVtx(p, uv, colour);
    for (std::uint16_t k : cut) dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + k));
    return;
  }
  // Each corner gets an inner vertex (opaque) and an outer one (transparent), half the
  // fringe width either side of the outline; the fill uses the inner ones and each edge a
  // quad between the two rings.
  const float half = dl->_FringeScale * 0.5f;
  const ImU32 clear = colour & ~IM_COL32_A_MASK;
  dl->PrimReserve(static_cast<int>(cut.size()) + 6 * n, 2 * n);
  const auto base = static_cast<unsigned>(dl->_VtxCurrentIdx);
  ImVec2 before = EdgeNormal(points[static_cast<size_t>(n - 1)], points[0]);
  for (int i = 0; i < n; ++i) {
    const ImVec2 p = points[static_cast<size_t>(i)];
    const ImVec2 after = EdgeNormal(p, points[static_cast<size_t>((i + 1) % n)]);
    // The corner moves along the mean of its edges' normals, lengthened so both edges move
    // by the same distance (within reason at a sharp corner).
    ImVec2 d{(before.x + after.x) * 0.5f, (before.y + after.y) * 0.5f};
    const float length2 = d.x * d.x + d.y * d.y;
    if (length2 > 1e-6f) {
      const float scale = std::min(1.0f / length2, 100.0f) * half;
      d = {d.x * scale, d.y * scale};
    }
    dl->PrimWriteVtx({p.x - d.x, p.y - d.y}, uv, colour);
    dl->PrimWriteVtx({p.x + d.x, p.y + d.y}, uv, clear);
    before = after;
  }
  for (std::uint16_t k : cut) dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + 2u * k));
  for (int i1 = 0, i0 = n - 1; i1 < n; i0 = i1++) {
    const auto inner0 = static_cast<ImDrawIdx>(base + 2u * static_cast<unsigned>(i0));
    const auto inner1 = static_cast<ImDrawIdx>(base + 2u * static_cast<unsigned>(i1));
    const auto outer0 = static_cast<ImDrawIdx>(inner0 + 1), outer1 = static_cast<ImDrawIdx>(inner1 + 1);
    for (ImDrawIdx k : {inner1, inner0, outer0, outer0, outer1, inner1}) dl->PrimWriteIdx(k);
  }
}

void FillPath(ImDrawList* dl, ImU32 colour) {
  if (dl == nullptr) return;
  FillConvex(dl, {dl->_Path.Data, static_cast<size_t>(dl->_Path.Size)}, colour);
  dl->_Path.Size = 0;
}

void FillCircle(ImDrawList* dl, ImVec2 centre, float radius, ImU32 colour, int segments) {
  if (dl == nullptr || radius <= 0.0f || (colour & IM_COL32_A_MASK) == 0) return;
  segments = segments <= 0 ? 32 : std::clamp(segments, 3, 512);
  const float last = 2.0f * kPi * static_cast<float>(segments - 1) / static_cast<float>(segments);
  dl->PathArcTo(centre, radius, 0.0f, last, segments - 1);
  FillPath(dl, colour);
}

void FillRect(ImDrawList* dl, ImVec2 min, ImVec2 max, ImU32 colour, float rounding, ImDrawFlags flags) {
  if (dl == nullptr || (colour & IM_COL32_A_MASK) == 0) return;
  if (rounding <= 0.0f || (flags & ImDrawFlags_RoundCornersMask_) == ImDrawFlags_RoundCornersNone) {
    dl->AddRectFilled(min, max, colour, 0.0f);
    return;
  }
  dl->PathRect(min, max, rounding, flags);
  FillPath(dl, colour);
}

}  // namespace aq
