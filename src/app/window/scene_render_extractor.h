#pragma once
// Turns the live scene into a render list: the main camera, the light, every mesh and
// figure renderer, particles, lines and the full-screen overlays.
#include "app/render/render_list.h"

namespace aq {

class World;

/// Fills list (cleared first) from the world for a target of the given pixel size.
void BuildRenderList(const World& world, RenderList& list, glm::ivec2 targetSize);

}  // namespace aq
