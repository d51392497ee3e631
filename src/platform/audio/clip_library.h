#pragma once
// Clips by name. Every clip of the registered providers (clip_provider.h) is known and
// built on first use, all at once with BuildAll, or behind play on a worker thread with
// BuildAllInBackground; with an asset cache a built clip is read back at the next start
// instead of being synthesised again. Clips made elsewhere can be added.
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/build_once.h"

namespace aq {

class AssetCache;

class ClipLibrary {
 public:
  /// Knows every clip the registered providers can build; builds none yet.
  ClipLibrary();
  /// Stops the background worker (after the clip it is on) and waits for it.
  ~ClipLibrary();
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  /// The named clip, built now if needed (or waited for while the worker builds it);
  /// nullptr for a name nobody knows. A clip stays alive while anyone holds it, even after
  /// Add replaces it.
  [[nodiscard]] std::shared_ptr<const AudioClip> Find(std::string_view name);
  /// True when Find would give a clip (exact name, case included).
  [[nodiscard]] bool Has(std::string_view name) const;
  /// Adds a clip under its own name, replacing a clip of that name; a nameless clip is refused.
  void Add(AudioClip clip);
  /// Builds every clip that is not built yet, on this thread.
  void BuildAll();
  /// Builds every provided clip not built yet on a worker thread, so later plays find them
  /// ready; a clip asked for meanwhile is waited for (worker on it) or built at once.
  void BuildAllInBackground();
  /// Waits until the background build is done.
  void WaitForBackground();
  /// Reads clips from this cache and stores the ones it builds there (nullptr: no cache).
  /// Set it before the first clip is built; clips built already stay as they are.
  void UseCache(std::shared_ptr<const AssetCache> cache);
  /// Every known name, sorted.
  [[nodiscard]] std::vector<std::string> Names() const;
  /// Clips built or added so far.
  [[nodiscard]] std::size_t BuiltCount() const;

  /// The kind under which clips are kept in an asset cache.
  static constexpr std::string_view kCacheKind = "clips";

 private:
  [[nodiscard]] std::optional<AudioClip> Make(const std::string& name) const;

  // Set on the owner's thread, read by the worker.
  std::atomic<std::shared_ptr<const AssetCache>> cache_;
  // Last, so its worker stops before the cache it reads goes.
  BuildOnce<AudioClip> clips_;
};

}  // namespace aq
