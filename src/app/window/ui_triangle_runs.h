#pragma once
// Splits a UI draw command's triangles into runs that need the texture and runs of flat
// colour. Shapes sample the atlas's one white texel, so drawing them without the texture
// gives the same pixels at a fraction of the software rasteriser's cost per fragment.
#include <imgui.h>

#include <glm/vec2.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace aq {

enum class UiRunKind : std::uint8_t {
  Textured,  // samples the texture
  Flat,      // every vertex on the white texel: the vertex colour alone
};

struct UiTriangleRun {
  std::uint32_t firstIndex;  // into the command's index list
  std::uint32_t indexCount;  // a multiple of three
  UiRunKind kind;
};

/// Runs of consecutive triangles of one kind over indices [first, first + count) of a draw
/// list, in draw order, appended to `runs`. Indices that name no vertex make their triangle
/// textured (drawn as given); a trailing partial triangle is left out.
void SplitUiTriangleRuns(std::span<const ImDrawVert> vertices, std::span<const ImDrawIdx> indices,
                         std::uint32_t first, std::uint32_t count, ImVec2 whiteUv, std::vector<UiTriangleRun>& runs);

/// Appends the corners of the triangles over indices [first, first + count) that are flat and
/// wholly opaque (every vertex on the white texel at full alpha), as the vertices give them:
/// nothing under such a triangle shows. Triangles with an index that names no vertex are skipped.
void AppendOpaqueFlatTriangles(std::span<const ImDrawVert> vertices, std::span<const ImDrawIdx> indices,
                               std::uint32_t first, std::uint32_t count, ImVec2 whiteUv,
                               std::vector<glm::vec2>& corners);

}  // namespace aq
