#pragma once
// The procedural pictures by name, each made once: on a worker thread behind play, or by
// the first caller that needs it; with an asset cache a picture made once is read back at
// later starts instead of being generated again. No GL: TextureLibrary uploads them.
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/render/image.h"
#include "platform/core/build_once.h"

namespace aq {

class AssetCache;

class TextureImages {
 public:
  /// The kind under which pictures are kept in an asset cache.
  static constexpr std::string_view kCacheKind = "textures";

  TextureImages();
  /// Stops the worker after the picture it is on and waits for it.
  ~TextureImages();
  TextureImages(const TextureImages&) = delete;
  TextureImages& operator=(const TextureImages&) = delete;

  /// The named picture, made now if needed (or waited for while the worker makes it);
  /// nullptr for a name the generator does not know.
  [[nodiscard]] std::shared_ptr<const PixelImage> Get(std::string_view name);
  /// True when the picture is made and Get would not wait.
  [[nodiscard]] bool IsReady(std::string_view name) const { return images_.IsReady(name); }
  /// Makes every picture not made yet on a worker thread.
  void GenerateInBackground();
  /// Waits until the background work is done.
  void WaitForBackground() { images_.WaitForBackground(); }
  /// Reads pictures from this cache and stores the ones it makes there (nullptr: none).
  void UseCache(std::shared_ptr<const AssetCache> cache) { cache_.store(std::move(cache)); }

  /// A picture as the cache keeps it (width, height, then the pixels) and back; nullopt
  /// for bytes that do not hold a whole picture.
  [[nodiscard]] static std::vector<std::byte> Encode(const PixelImage& image);
  [[nodiscard]] static std::optional<PixelImage> Decode(std::span<const std::byte> bytes);

 private:
  [[nodiscard]] std::optional<PixelImage> Make(const std::string& name) const;

  // Set on the owner's thread, read by the worker.
  std::atomic<std::shared_ptr<const AssetCache>> cache_;
  // Last, so its worker stops before the cache it reads goes.
  BuildOnce<PixelImage> images_;
};

}  // namespace aq
