/*
 * Finds clips by name, building them on demand from registered providers or taking ones added by
 * hand. The keyed store clips_ calls Make for a name it has to build, either for a caller or on
 * its background worker. Make tries the asset cache first, then the provider.
 */
#include "platform/audio/clip_library.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

#include "platform/audio/clip_provider.h"
#include "platform/core/log.h"
#include "platform/services/asset_cache.h"

namespace aq {

ClipLibrary::ClipLibrary() : clips_([this](const std::string& name) { return Make(name); }) {}

// The build callback holds this and Make reads cache_, so building is stopped before the members
// go.
ClipLibrary::~ClipLibrary() { clips_.Stop(); }

std::shared_ptr<const AudioClip> ClipLibrary::Find(std::string_view name) {
  // Names that are neither ready nor known to a provider never reach the store.
  if (!Has(name)) return nullptr;
  return clips_.Get(name);
}

bool ClipLibrary::Has(std::string_view name) const { return clips_.IsReady(name) || ClipProviders::Knows(name); }

void ClipLibrary::Add(AudioClip clip) {
  if (clip.Name().empty()) {
    LogError("audio: a clip without a name cannot be added");
    return;
  }
  // Copied first because the clip itself is moved away in the next call.
  std::string name = clip.Name();
  clips_.Put(std::move(name), std::move(clip));
}

void ClipLibrary::BuildAll() {
  for (const std::string& name : ClipProviders::Names()) (void)clips_.Get(name);
}

void ClipLibrary::BuildAllInBackground() { clips_.BuildInBackground(ClipProviders::Names()); }

void ClipLibrary::WaitForBackground() { clips_.WaitForBackground(); }

// An atomic swap, as the worker may be loading the pointer; a build already under way keeps the
// cache it loaded.
void ClipLibrary::UseCache(std::shared_ptr<const AssetCache> cache) { cache_.store(std::move(cache)); }

std::vector<std::string> ClipLibrary::Names() const {
  std::vector<std::string> names = clips_.Names();
  for (std::string& name : ClipProviders::Names()) names.push_back(std::move(name));
  // A name can be both built and provided, and unique removes only neighbouring duplicates, hence
  // the sort.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::size_t ClipLibrary::BuiltCount() const { return clips_.ReadyCount(); }

// Runs on the worker as well as on the caller of Find: it touches only its arguments, the
// provider (a pure function) and the cache (safe from any thread).
std::optional<AudioClip> ClipLibrary::Make(const std::string& name) const {
  const std::optional<ClipProvider> provider = ClipProviders::Find(name);
  if (!provider) return std::nullopt;
  const std::shared_ptr<const AssetCache> cache = cache_.load();
  if (cache) {
    // Bytes that do not divide into whole floats count as a miss: with 4-byte floats, 10 bytes are
    // passed over and the clip is built again.
    if (auto bytes = cache->Read(kCacheKind, name, provider->version); bytes && bytes->size() % sizeof(float) == 0) {
      std::vector<float> samples(bytes->size() / sizeof(float));
      std::memcpy(samples.data(), bytes->data(), bytes->size());
      return AudioClip(name, std::move(samples));
    }
  }
  AudioClip clip = provider->build(name);
  // The write's result is ignored because the built clip is good without it.
  if (cache) (void)cache->Write(kCacheKind, name, provider->version, std::as_bytes(clip.Samples()));
  return clip;
}

}  // namespace aq
