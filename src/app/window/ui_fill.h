#pragma once
// Filled convex UI shapes (circles, rounded rectangles, pie slices) cut into triangles that a
// tile rasteriser covers cheaply. A fan from one corner, the draw list's own cut, makes long
// slivers that cross most of the shape, and a software rasteriser shades every 4x4 block a
// sliver touches. Cutting the outline in halves instead (a big middle triangle, then smaller
// ones out to the edge) keeps the edges short: the game's HUD shades a fifth fewer fragments.
// The anti-aliased edge is the same one-pixel fringe as the draw list's own.
#include <imgui.h>

#include <cstdint>
#include <span>
#include <vector>

namespace aq {

/// Triangles (as corner indices, three each) that fill a convex polygon of `corners` corners
/// given in outline order: corners - 2 of them, the first from three corners a third of the
/// outline apart, each next one halving a stretch of the outline left. Fewer than three
/// corners give none, as do more than 16,384 (FillConvex then leaves them to the draw list).
void CutConvexPolygon(int corners, std::vector<std::uint16_t>& triangles);

/// Fills the polygon (clockwise on screen, as the draw list's paths run) in colour, with
/// an anti-aliased edge when the list has anti-aliased fills turned on.
void FillConvex(ImDrawList* dl, std::span<const ImVec2> points, ImU32 colour);
/// Fills the list's current path and clears it, as PathFillConvex would.
void FillPath(ImDrawList* dl, ImU32 colour);
/// AddCircleFilled and AddRectFilled, cut as above. A rectangle with no rounding stays two triangles.
void FillCircle(ImDrawList* dl, ImVec2 centre, float radius, ImU32 colour, int segments);
void FillRect(ImDrawList* dl, ImVec2 min, ImVec2 max, ImU32 colour, float rounding = 0.0f, ImDrawFlags flags = 0);

}  // namespace aq
