/*
 * Simulates playback with a clock instead of a device. Play writes a record and, when there is
 * something to sound, opens a voice; Update moves the clock on and erases one-shots whose time has
 * run out. Records and voices are separate, so stopping a voice leaves its record and Clear leaves
 * the voices.
 */
#include "platform/audio/null_audio_backend.h"

#include <cmath>

namespace aq {

VoiceId NullAudioBackend::Play(const VoiceRequest& request) {
  if (!request.clip) return {};
  const VoiceId id{nextId_++};
  const float volume = ClampVolume(request.volume);
  // Dropping the oldest tenth (10000 of 100000) in one go means the costly shift of the vector
  // comes once in many plays, not at each one.
  if (played_.size() >= kMaxRecords) played_.erase(played_.begin(), played_.begin() + kMaxRecords / 10);
  played_.push_back({id, request.clip->Name(), request.label.empty() ? request.clip->Name() : request.label,
                     volume, request.loop, request.group, time_});
  // An empty clip ends at once unless it loops; a looping one never ends by itself.
  if (request.loop || !request.clip->IsEmpty()) {
    voices_[id] = {request.clip, volume, request.loop, static_cast<double>(request.clip->LengthSeconds())};
  }
  return id;
}

void NullAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = ClampVolume(volume);
}

float NullAudioBackend::Volume(VoiceId voice) const {
  const auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : it->second.volume;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const { return voices_.contains(voice); }

void NullAudioBackend::SetLooping(VoiceId voice, bool loop) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.loop == loop) return;
  Voice& v = it->second;
  const double length = v.clip->LengthSeconds();
  v.loop = loop;
  // Looping off: what is left of the pass now playing.
  if (!loop) v.remaining = length > 0 ? length - std::fmod(v.elapsed, length) : 0.0;
}

void NullAudioBackend::StopAll() { voices_.clear(); }

void NullAudioBackend::Update(float dt) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0.0f) || !std::isfinite(dt)) return;
  time_ += dt;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    v.elapsed += dt;
    if (!v.loop) v.remaining -= dt;
    it = (!v.loop && v.remaining <= 0.0) ? voices_.erase(it) : std::next(it);
  }
}

bool NullAudioBackend::WasPlayed(std::string_view name) const { return PlayCount(name) > 0; }

std::size_t NullAudioBackend::PlayCount(std::string_view name) const {
  std::size_t count = 0;
  for (const auto& r : played_)
    if (r.clipName == name || r.label == name) ++count;
  return count;
}

void NullAudioBackend::Clear() { played_.clear(); }

}  // namespace aq
