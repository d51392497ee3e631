#pragma once
// Procedural textures made in code, by name. Every texture tiles seamlessly.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "app/render/image.h"

namespace aq {

/// The alpha channel of a texture is a tint mask: the item colour tints where it is 1
/// and leaves the texture as it is where it is 0 (glass, road markings, lit windows).
class TextureGenerator {
 public:
  /// Raise it with every change that alters any picture, so copies kept in the players'
  /// asset caches are made again.
  static constexpr std::uint32_t kVersion = 1;
  /// Every texture name, e.g. "windows_office", "road", "grass", "fur_black", "car_paint".
  [[nodiscard]] static std::span<const std::string_view> Names();
  /// The texture's picture (deterministic), nullopt for an unknown name.
  [[nodiscard]] static std::optional<PixelImage> Generate(std::string_view name);
  /// True for a name Generate knows.
  [[nodiscard]] static bool Knows(std::string_view name);
};

}  // namespace aq
