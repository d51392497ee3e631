#pragma once
// GPU textures made from the procedural pictures, by name, uploaded on first use or a few
// a frame as the background worker makes them.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "app/render/gl_handle.h"
#include "app/render/image.h"
#include "app/render/texture_images.h"

namespace aq {

/// Lives inside one GL context; destroy it before the context.
class TextureLibrary {
 public:
  /// Makes the plain white texture used for items without one.
  TextureLibrary();

  /// GL name of the named texture, generated and uploaded on first use. An empty name
  /// gives the white texture; an unknown name gives it too, with one error line per name.
  [[nodiscard]] std::uint32_t Get(std::string_view name);
  /// True for a name the generator knows.
  [[nodiscard]] static bool Exists(std::string_view name);
  /// Generates and uploads every known texture now (avoids a hitch on first use).
  void PreloadAll();
  /// Reads pictures from this cache and keeps the ones it makes there (nullptr: none);
  /// set it before the first texture is made.
  void UseCache(std::shared_ptr<const AssetCache> cache) { images_.UseCache(std::move(cache)); }
  /// Makes every picture on a worker thread; UploadReady then uploads them as they come.
  void GenerateInBackground() { images_.GenerateInBackground(); }
  /// The picture behind a texture name (made, read from the cache or waited for); nullptr
  /// for an unknown name.
  [[nodiscard]] std::shared_ptr<const PixelImage> Picture(std::string_view name) { return images_.Get(name); }
  /// True when the picture is made, so Picture would not make or wait for it.
  [[nodiscard]] bool PictureReady(std::string_view name) const { return images_.IsReady(name); }
  /// Uploads up to `most` pictures the worker has made and nobody used yet (once a frame,
  /// so no single frame uploads them all); returns how many it uploaded.
  std::size_t UploadReady(std::size_t most);
  /// Uploads a picture under a name of the caller's choosing, replacing one of that name.
  void Add(const std::string& name, const PixelImage& image);
  /// GL name of the 1x1 white texture.
  [[nodiscard]] std::uint32_t White() const { return white_.Id(); }
  /// Number of textures uploaded so far, the white one not counted.
  [[nodiscard]] size_t LoadedCount() const { return textures_.size(); }

 private:
  static GlHandle Upload(const PixelImage& image);

  TextureImages images_;
  GlHandle white_;
  std::unordered_map<std::string, GlHandle> textures_;
  std::unordered_set<std::string> reportedMissing_;
};

}  // namespace aq
