#pragma once
// The game's icon, drawn in code from the same procedural textures as the city and the
// gorilla: a gorilla head rising over a lit skyline at dusk.
#include "app/render/image.h"

namespace aq {

/// A size x size RGBA icon (transparent outside its rounded square); deterministic.
[[nodiscard]] PixelImage DrawAppIcon(int size);

}  // namespace aq
