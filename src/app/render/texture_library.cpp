#include "app/render/texture_library.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "app/render/mip_levels.h"
#include "app/render/texture_generator.h"
#include "platform/core/log.h"

namespace aq {

TextureLibrary::TextureLibrary() { white_ = Upload(PixelImage(1, 1, {255, 255, 255, 255})); }

namespace {

// GL's first row is v = 0, the bottom: hand the rows over bottom first.
void SetLevel(int level, const PixelImage& image) {
  const int w = image.Width(), h = image.Height();
  std::vector<std::uint8_t> flipped(image.Bytes().size());
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    std::copy_n(image.Bytes().begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(h - 1 - y) * row), row,
                flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
  }
  glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
}

}  // namespace

GlHandle TextureLibrary::Upload(const PixelImage& image) {
  GlHandle texture = GlHandle::Generate(GlObjectKind::Texture);
  glBindTexture(GL_TEXTURE_2D, texture.Id());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  SetLevel(0, image);
  // The smaller levels are averaged here: the driver's glGenerateMipmap builds a shader on
  // its first call, a pause of a few hundred milliseconds on a software rasteriser.
  const std::vector<PixelImage> levels = MipLevels(image);
  for (size_t i = 0; i < levels.size(); ++i) SetLevel(static_cast<int>(i + 1), levels[i]);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // Minified, the nearest texel of the nearest mip level: that level already holds about
  // one texel a pixel, and the procedural textures are soft enough that blending four of
  // them (or two levels) shows next to no difference, while a software rasteriser pays for
  // every texel read. Magnified (near the camera) texels are blended, or they would show as blocks.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

bool TextureLibrary::Exists(std::string_view name) { return TextureGenerator::Knows(name); }

std::uint32_t TextureLibrary::Get(std::string_view name) {
  if (name.empty()) return white_.Id();
  const std::string key(name);
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second.Id();
  const std::shared_ptr<const PixelImage> image = images_.Get(name);
  if (!image || image->Empty()) {
    if (reportedMissing_.insert(key).second) LogError("TextureLibrary: no texture named '" + key + "'");
    return white_.Id();
  }
  return textures_.emplace(key, Upload(*image)).first->second.Id();
}

void TextureLibrary::PreloadAll() {
  for (std::string_view name : TextureGenerator::Names()) (void)Get(name);
}

std::size_t TextureLibrary::UploadReady(std::size_t most) {
  std::size_t uploaded = 0;
  for (std::string_view name : TextureGenerator::Names()) {
    if (uploaded >= most) break;
    if (textures_.find(std::string(name)) != textures_.end() || !images_.IsReady(name)) continue;
    (void)Get(name);
    ++uploaded;
  }
  return uploaded;
}

void TextureLibrary::Add(const std::string& name, const PixelImage& image) {
  if (name.empty() || image.Empty()) {
    LogError("TextureLibrary: refused an empty texture or name");
    return;
  }
  textures_[name] = Upload(image);
}

}  // namespace aq
