#pragma once
// The game's icon, drawn in code from the same procedural textures as the city and the
// gorilla: a gorilla head rising over a lit skyline at dusk.
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "app/render/image.h"

namespace aq {

/// The procedural picture of a texture name (TextureGenerator's, or a cached copy of it).
using PictureSource = std::function<std::shared_ptr<const PixelImage>(std::string_view name)>;

/// The texture names the icon is drawn from.
[[nodiscard]] std::span<const std::string_view> AppIconPictures();

/// A size x size RGBA icon (transparent outside its rounded square); deterministic. Its
/// textures come from pictures when given (a cache makes them at once), else they are generated.
[[nodiscard]] PixelImage DrawAppIcon(int size, const PictureSource& pictures = {});

}  // namespace aq
