#include "platform/audio/clip_library.h"

#include <utility>

#include "platform/audio/clip_synth.h"
#include "platform/core/log.h"

namespace aq {

ClipLibrary::ClipLibrary() {
  for (std::string_view name : ClipSynth::Names()) clips_.emplace(std::string(name), nullptr);
}

std::shared_ptr<const AudioClip> ClipLibrary::Find(std::string_view name) {
  const auto it = clips_.find(name);
  if (it == clips_.end()) return nullptr;
  if (!it->second) it->second = std::make_shared<const AudioClip>(ClipSynth::Build(name));
  return it->second;
}

bool ClipLibrary::Has(std::string_view name) const { return clips_.find(name) != clips_.end(); }

void ClipLibrary::Add(AudioClip clip) {
  if (clip.Name().empty()) {
    LogError("audio: a clip without a name cannot be added");
    return;
  }
  std::string name = clip.Name();
  clips_[std::move(name)] = std::make_shared<const AudioClip>(std::move(clip));
}

void ClipLibrary::BuildAll() {
  for (auto& [name, clip] : clips_)
    if (!clip) clip = std::make_shared<const AudioClip>(ClipSynth::Build(name));
}

std::vector<std::string> ClipLibrary::Names() const {
  std::vector<std::string> names;
  names.reserve(clips_.size());
  for (const auto& [name, clip] : clips_) names.push_back(name);
  return names;
}

std::size_t ClipLibrary::BuiltCount() const {
  std::size_t n = 0;
  for (const auto& [name, clip] : clips_)
    if (clip) ++n;
  return n;
}

}  // namespace aq
