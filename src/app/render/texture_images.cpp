/*
 * Serves generated pictures by name, going through the asset cache where there is one. Get and the
 * background build both end in Make, which images_ calls for a picture it lacks; Make tries the
 * cache, then the generator, and stores what it generated. Encode and Decode define the stored
 * bytes.
 */
#include "app/render/texture_images.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "app/render/texture_generator.h"
#include "platform/services/asset_cache.h"

namespace aq {
namespace {

// Larger than any picture the generator makes; a header claiming more is not believed.
constexpr std::uint32_t kMaxSide = 8192;

}  // namespace

TextureImages::TextureImages() : images_([this](const std::string& name) { return Make(name); }) {}

TextureImages::~TextureImages() { images_.Stop(); }

std::shared_ptr<const PixelImage> TextureImages::Get(std::string_view name) {
  if (!TextureGenerator::Knows(name)) return nullptr;
  return images_.Get(name);
}

void TextureImages::GenerateInBackground() {
  const auto names = TextureGenerator::Names();
  images_.BuildInBackground({names.begin(), names.end()});
}

std::vector<std::byte> TextureImages::Encode(const PixelImage& image) {
  const std::uint32_t size[2] = {static_cast<std::uint32_t>(image.Width()), static_cast<std::uint32_t>(image.Height())};
  // Two 32-bit sides in the machine's byte order, then four bytes a pixel: a 2 by 2 picture takes
  // 8 + 16 = 24 bytes.
  std::vector<std::byte> bytes(sizeof size + image.Bytes().size());
  std::memcpy(bytes.data(), size, sizeof size);
  std::memcpy(bytes.data() + sizeof size, image.Bytes().data(), image.Bytes().size());
  return bytes;
}

std::optional<PixelImage> TextureImages::Decode(std::span<const std::byte> bytes) {
  std::uint32_t size[2] = {0, 0};
  if (bytes.size() < sizeof size) return std::nullopt;
  std::memcpy(size, bytes.data(), sizeof size);
  // The sides are bounded before they are multiplied, so the product stays within 2^28 bytes.
  if (size[0] == 0 || size[1] == 0 || size[0] > kMaxSide || size[1] > kMaxSide ||
      bytes.size() != sizeof size + std::size_t{size[0]} * size[1] * 4)
    return std::nullopt;
  PixelImage image(static_cast<int>(size[0]), static_cast<int>(size[1]));
  std::memcpy(image.Bytes().data(), bytes.data() + sizeof size, image.Bytes().size());
  return image;
}

// Runs on the worker as well as on the caller of Get: the generator is a pure function and
// the cache is safe from any thread.
std::optional<PixelImage> TextureImages::Make(const std::string& name) const {
  // One local copy keeps the cache alive and the same for both read and write, even if UseCache
  // replaces it meanwhile.
  const std::shared_ptr<const AssetCache> cache = cache_.load();
  if (cache) {
    if (auto bytes = cache->Read(kCacheKind, name, TextureGenerator::kVersion))
      if (auto image = Decode(*bytes)) return image;
  }
  std::optional<PixelImage> image = TextureGenerator::Generate(name);
  // A failed write is ignored: the picture is still returned.
  if (cache && image && !image->Empty()) (void)cache->Write(kCacheKind, name, TextureGenerator::kVersion, Encode(*image));
  return image;
}

}  // namespace aq
