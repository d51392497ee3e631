#include "platform/audio/clip_library.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/audio/clip_provider.h"
#include "platform/core/log.h"

namespace aq {

ClipLibrary::ClipLibrary() { KnowProvidedNames(); }

void ClipLibrary::KnowProvidedNames() {
  for (std::string& name : ClipProviders::Names()) clips_.try_emplace(std::move(name), nullptr);
}

std::shared_ptr<const AudioClip> ClipLibrary::Find(std::string_view name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) {
    // A provider registered after this library was made still serves its names.
    if (!ClipProviders::Knows(name)) return nullptr;
    it = clips_.emplace(std::string(name), nullptr).first;
  }
  if (!it->second) it->second = std::make_shared<const AudioClip>(Built(name));
  return it->second;
}

bool ClipLibrary::Has(std::string_view name) const {
  return clips_.find(name) != clips_.end() || ClipProviders::Knows(name);
}

void ClipLibrary::Add(AudioClip clip) {
  if (clip.Name().empty()) {
    LogError("audio: a clip without a name cannot be added");
    return;
  }
  std::string name = clip.Name();
  clips_[std::move(name)] = std::make_shared<const AudioClip>(std::move(clip));
}

void ClipLibrary::BuildAll() {
  KnowProvidedNames();
  for (auto& [name, clip] : clips_)
    if (!clip) clip = std::make_shared<const AudioClip>(Built(name));
}

std::vector<std::string> ClipLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(clips_.size());
  for (const auto& [name, clip] : clips_) names.push_back(name);
  for (std::string& name : ClipProviders::Names())
    if (clips_.find(name) == clips_.end()) names.push_back(std::move(name));
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::size_t ClipLibrary::BuiltCount() const {
  std::size_t n = 0;
  for (const auto& [name, clip] : clips_)
    if (clip) ++n;
  return n;
}

AudioClip ClipLibrary::Built(std::string_view name) {
  std::optional<AudioClip> clip = ClipProviders::Build(name);
  return clip ? std::move(*clip) : AudioClip(std::string(name), {});
}

}  // namespace aq
