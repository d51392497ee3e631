/*
 * Starts voices on the backend and remembers, for each one, its own volume and its group. What the
 * backend gets is the product of that volume and the group's gain, so a change to either side can
 * be worked out again from the stored half. Play calls add entries to the voice table; Stop,
 * StopGroup, StopAll and pruning remove them. Update must run regularly, since it moves the
 * backend's time on and then drops ended voices.
 */
#include "platform/audio/audio_mixer.h"

#include <utility>

#include "platform/audio/null_audio_backend.h"
#include "platform/audio/sdl_mixer_backend.h"
#include "platform/core/log.h"

namespace aq {
namespace {
// Pruning ended voices on every play would cost a walk each time; past this many we do it.
constexpr std::size_t kPruneAbove = 64;
}  // namespace

AudioMixer::AudioMixer(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
}

AudioMixer::~AudioMixer() { backend_->StopAll(); }

const NullAudioBackend* AudioMixer::Recorder() const {
  if (const auto* null = dynamic_cast<const NullAudioBackend*>(backend_.get())) return null;
  // An SDL backend that is not open plays through its fallback, so the record is found there.
  if (const auto* sdl = dynamic_cast<const SdlMixerBackend*>(backend_.get()); sdl && !sdl->IsOpen())
    return &sdl->Fallback();
  return nullptr;
}

std::shared_ptr<const AudioClip> AudioMixer::FindOrWarn(std::string_view clipName) {
  auto clip = clips_.Find(clipName);
  // insert reports true only for a name not seen before, so a missing clip asked for on every
  // frame logs once. The set is read only after a failed lookup, so a clip added later under that
  // name plays normally.
  if (!clip && missingLogged_.insert(std::string(clipName)).second)
    Log("audio: no clip named '" + std::string(clipName) + "'; nothing plays");
  return clip;
}

VoiceId AudioMixer::PlayOneShot(std::string_view clipName, float volume, AudioGroup group, std::string_view label) {
  auto clip = FindOrWarn(clipName);
  if (!clip) return {};
  return PlayClip(std::move(clip), volume, false, group, label);
}

VoiceId AudioMixer::PlayLoop(std::string_view clipName, float volume, AudioGroup group, std::string_view label) {
  auto clip = FindOrWarn(clipName);
  if (!clip) return {};
  return PlayClip(std::move(clip), volume, true, group, label);
}

VoiceId AudioMixer::PlayClip(std::shared_ptr<const AudioClip> clip, float volume, bool loop, AudioGroup group,
                             std::string_view label) {
  if (!clip) return {};
  // Entries of ended voices otherwise go in Update; this keeps the table from growing when many
  // sounds start between updates. The walk happens only with 65 or more entries.
  if (voices_.size() > kPruneAbove) Prune();
  const float own = ClampVolume(volume);
  // The request carries the scaled volume while the table keeps the unscaled one: own 0.5 in a
  // group at 0.4 plays at 0.2, and raising the group to 1 later brings it back to 0.5.
  VoiceRequest request{std::move(clip), own * GroupGain(group), loop, group, std::string(label)};
  const VoiceId id = backend_->Play(request);
  // An empty id means the backend started nothing, so there is nothing to track.
  if (id) voices_[id] = {own, group};
  return id;
}

void AudioMixer::Stop(VoiceId voice) {
  backend_->Stop(voice);
  voices_.erase(voice);
}

void AudioMixer::StopGroup(AudioGroup group) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->second.group == group) {
      backend_->Stop(it->first);
      // erase returns the next entry; the erased iterator must not be advanced.
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

void AudioMixer::StopAll() {
  backend_->StopAll();
  voices_.clear();
}

// A voice may have ended but not been pruned yet, so the table alone cannot answer.
bool AudioMixer::IsPlaying(VoiceId voice) const { return voices_.contains(voice) && backend_->IsPlaying(voice); }

void AudioMixer::SetVoiceVolume(VoiceId voice, float volume) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // Stored even while the group is muted, so unmuting brings back the new volume.
  it->second.volume = ClampVolume(volume);
  backend_->SetVolume(voice, it->second.volume * GroupGain(it->second.group));
}

float AudioMixer::VoiceVolume(VoiceId voice) const {
  const auto it = voices_.find(voice);
  return it != voices_.end() && backend_->IsPlaying(voice) ? it->second.volume : 0.0f;
}

void AudioMixer::SetGroupVolume(AudioGroup group, float volume) {
  (group == AudioGroup::Music ? musicVolume_ : soundVolume_) = ClampVolume(volume);
  Reapply(group);
}

float AudioMixer::GroupVolume(AudioGroup group) const {
  return group == AudioGroup::Music ? musicVolume_ : soundVolume_;
}

void AudioMixer::SetMuted(AudioGroup group, bool muted) {
  (group == AudioGroup::Music ? musicMuted_ : soundMuted_) = muted;
  Reapply(group);
}

bool AudioMixer::IsMuted(AudioGroup group) const { return group == AudioGroup::Music ? musicMuted_ : soundMuted_; }

float AudioMixer::GroupGain(AudioGroup group) const { return IsMuted(group) ? 0.0f : GroupVolume(group); }

// Recomputes from each voice's own volume instead of scaling its current loudness, which could not
// recover from a gain of 0.
void AudioMixer::Reapply(AudioGroup group) {
  const float gain = GroupGain(group);
  for (const auto& [id, voice] : voices_)
    if (voice.group == group) backend_->SetVolume(id, voice.volume * gain);
}

void AudioMixer::Prune() {
  for (auto it = voices_.begin(); it != voices_.end();)
    it = backend_->IsPlaying(it->first) ? std::next(it) : voices_.erase(it);
}

void AudioMixer::Update(float dt) {
  backend_->Update(dt);
  // After the backend has advanced, so voices that ended in this step go at once.
  Prune();
}

std::size_t AudioMixer::ActiveVoiceCount() const {
  std::size_t n = 0;
  for (const auto& [id, voice] : voices_)
    if (backend_->IsPlaying(id)) ++n;
  return n;
}

}  // namespace aq
