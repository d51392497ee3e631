/*
 * Plays one main clip and any number of overlapping one-shots for a component, going straight to
 * the backend and using the mixer only to reach it and the clip library. The public fields are the
 * wanted state and the applied fields are what the voices were last told. Setters push a change
 * through ApplyVolume at once, while LateUpdate compares the two sets and carries over direct
 * writes. Every entry point looks up the current audio system again and copes with there being
 * none.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace aq {

AQ_DEFINE_TYPE(AudioSource, Behaviour)
void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  // PlayOneShot is bound to the one-argument wrapper, so a call by name plays at scale 1.
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("PlayOneShot", &AudioSource::PlayOneShotByName)
      .Method("SetMute", &AudioSource::SetMute)
      .Method("SetVolume", &AudioSource::SetVolume);
}

namespace {

// Voices of a source start at the device directly; see the header for why.
VoiceId StartVoice(AudioSystem& audio, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  VoiceRequest request;
  request.clip = std::move(clip);
  request.volume = volume;
  request.loop = loop;
  // The group only labels the record here: no group volume applies to a source.
  request.group = loop ? AudioGroup::Music : AudioGroup::Sound;
  return audio.Mixer().Backend().Play(request);
}

}  // namespace

// Each factor is clamped by itself: volume 0.5 with scale 0.5 gives 0.25, and a scale of 2 counts
// as 1.
float AudioSource::EffectiveVolume(float scale) const { return mute ? 0.0f : ClampVolume(volume) * ClampVolume(scale); }

void AudioSource::Play() {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return;
  // Stopped before the clip is looked up, so an empty or unknown name leaves silence, not the
  // previous clip.
  if (voice_) audio->Mixer().Backend().Stop(voice_);
  voice_ = {};
  if (clip.empty()) return;
  auto found = audio->Mixer().Clips().Find(clip);
  if (!found) {
    // Only the last missing name is kept, so repeated plays of the same one log a single line.
    if (missingLogged_ != clip) {
      missingLogged_ = clip;
      Log("AudioSource on '" + (gameObject() ? gameObject()->name : std::string()) + "': no clip named '" + clip +
          "'; nothing plays");
    }
    return;
  }
  voice_ = StartVoice(*audio, std::move(found), EffectiveVolume(1.0f), loop);
  // Records the raw field, not the clamped value; a field of 1.5 would otherwise differ from the
  // applied 1 on every LateUpdate.
  appliedVolume_ = volume;
  appliedMute_ = mute;
  appliedLoop_ = loop;
}

void AudioSource::Stop() {
  AudioSystem* audio = AudioSystem::Current();
  if (audio) {
    if (voice_) audio->Mixer().Backend().Stop(voice_);
    for (const OneShot& s : oneShots_) audio->Mixer().Backend().Stop(s.voice);
  }
  // Handles are dropped even without an audio system, so none outlives the world it came from.
  voice_ = {};
  oneShots_.clear();
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
  if (mute || clipName.empty()) return;
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return;
  auto found = audio->Mixer().Clips().Find(clipName);
  if (!found) {
    if (missingLogged_ != clipName) {
      missingLogged_ = clipName;
      Log("AudioSource on '" + (gameObject() ? gameObject()->name : std::string()) + "': no clip named '" + clipName +
          "'; nothing plays");
    }
    return;
  }
  // Ended one-shots are dropped here so the list stays as short as what sounds.
  std::erase_if(oneShots_, [&](const OneShot& s) { return !audio->Mixer().Backend().IsPlaying(s.voice); });
  // A voice that did not start is not listed. The scale is kept with the voice so that ApplyVolume
  // can recompute its loudness after a volume or mute change.
  if (const VoiceId v = StartVoice(*audio, std::move(found), EffectiveVolume(volumeScale), false))
    oneShots_.push_back({v, ClampVolume(volumeScale)});
}

bool AudioSource::isPlaying() const {
  AudioSystem* audio = AudioSystem::Current();
  return audio && voice_ && audio->Mixer().Backend().IsPlaying(voice_);
}

void AudioSource::SetMute(bool muted) {
  mute = muted;
  ApplyVolume();
}

void AudioSource::SetVolume(float v) {
  volume = ClampVolume(v);
  ApplyVolume();
}

void AudioSource::ApplyVolume() {
  // Recorded before the early return: with no audio system the change counts as applied, and a
  // later Play reads the fields anyway.
  appliedVolume_ = volume;
  appliedMute_ = mute;
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return;
  AudioBackend& backend = audio->Mixer().Backend();
  if (voice_) backend.SetVolume(voice_, EffectiveVolume(1.0f));
  for (const OneShot& s : oneShots_) backend.SetVolume(s.voice, EffectiveVolume(s.scale));
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

// Disabling cuts off the one-shots as well as the main clip; enabling again restarts only the main
// clip, and only with playOnAwake.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::LateUpdate() {
  // Game code may set the public fields directly; carry them to the voices once a frame.
  if (volume != appliedVolume_ || mute != appliedMute_) ApplyVolume();
  // Looping switched off while the clip plays: it ends at the end of the current pass.
  if (loop != appliedLoop_) {
    // Noted even when no voice exists, since the next Play passes loop in its request.
    appliedLoop_ = loop;
    if (AudioSystem* audio = AudioSystem::Current(); audio && voice_) audio->Mixer().Backend().SetLooping(voice_, loop);
  }
}

}  // namespace aq
