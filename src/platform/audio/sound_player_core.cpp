/*
 * Maps names to sources and starts or stops their voices on a mixer it does not own. One-shots are
 * started and forgotten, while looping sounds and music keep their voice ids so they can be
 * stopped later. At most one music name is current; starting another stops the first. What counts
 * as playing is asked of the mixer, not assumed from the lists.
 */
#include "platform/audio/sound_player_core.h"

#include <algorithm>
#include <utility>

#include "platform/audio/audio_mixer.h"

namespace aq {

// Only a reference is kept, and the destructor still calls it, so the mixer must outlive this
// object.
SoundPlayerCore::SoundPlayerCore(AudioMixer& mixer) : mixer_(mixer) {}

SoundPlayerCore::~SoundPlayerCore() {
  StopMusic();
  for (const auto& l : loopingSounds_) mixer_.Stop(l.voice);
}

// Names need not be unique: one-shots that share a name all sound on a single PlaySound.
void SoundPlayerCore::AddSound(SoundSource source) { sounds_.push_back(std::move(source)); }

void SoundPlayerCore::AddMusic(SoundSource source) { music_.push_back(std::move(source)); }

void SoundPlayerCore::AddSources(std::span<const SoundSource> sounds, std::span<const SoundSource> music) {
  sounds_.insert(sounds_.end(), sounds.begin(), sounds.end());
  music_.insert(music_.end(), music.begin(), music.end());
}

void SoundPlayerCore::Clear() {
  StopMusic();
  for (const auto& l : loopingSounds_) mixer_.Stop(l.voice);
  loopingSounds_.clear();
  sounds_.clear();
  music_.clear();
}

void SoundPlayerCore::PlaySound(std::string_view name) {
  // Ended loops are dropped first, so the list stays as short as what really plays.
  std::erase_if(loopingSounds_, [&](const LoopingVoice& l) { return !mixer_.IsPlaying(l.voice); });
  for (const auto& s : sounds_) {
    if (s.name != name) continue;
    // No voice id is kept for a one-shot, so StopSound cannot cut it short.
    if (!s.loop) {
      mixer_.PlayOneShot(s.clipName, s.volume, AudioGroup::Sound, s.name);
      continue;
    }
    // A name that is already looping is not started again, so repeated calls do not stack loops.
    const bool already = std::any_of(loopingSounds_.begin(), loopingSounds_.end(),
                                     [&](const LoopingVoice& l) { return l.name == name; });
    if (already) continue;
    // An empty VoiceId means nothing started, and such a voice is not recorded.
    if (const VoiceId v = mixer_.PlayLoop(s.clipName, s.volume, AudioGroup::Sound, s.name))
      loopingSounds_.push_back({s.name, v});
  }
}

void SoundPlayerCore::StopSound(std::string_view name) {
  // The predicate also does the stopping: it runs once for each entry, so a voice is stopped just
  // as its entry is removed.
  std::erase_if(loopingSounds_, [&](const LoopingVoice& l) {
    if (l.name != name) return false;
    mixer_.Stop(l.voice);
    return true;
  });
}

void SoundPlayerCore::PlayMusic(std::string_view name) {
  // Checked before anything is stopped, so an unknown name does not silence the present track.
  if (!HasMusic(name)) return;
  // Compares with what really sounds: a track whose voices have all ended gives an empty name here
  // and is started afresh.
  if (CurrentMusic() == name) return;
  StopMusic();
  for (const auto& m : music_) {
    if (m.name != name) continue;
    if (const VoiceId v = mixer_.PlayLoop(m.clipName, m.volume, AudioGroup::Music, m.name)) musicVoices_.push_back(v);
  }
  // Tracks sharing the name play together, and one started voice is enough to make it current. If
  // none starts, the old music is already stopped and no name is set.
  if (!musicVoices_.empty()) currentMusic_ = std::string(name);
}

void SoundPlayerCore::StopMusic() {
  for (VoiceId v : musicVoices_) mixer_.Stop(v);
  musicVoices_.clear();
  currentMusic_.clear();
}

void SoundPlayerCore::StopMusic(std::string_view name) {
  if (!currentMusic_.empty() && currentMusic_ == name) StopMusic();
}

// One sounding voice is enough. The view points into currentMusic_, so it holds only until the
// next PlayMusic or StopMusic changes that string.
std::string_view SoundPlayerCore::CurrentMusic() const {
  const bool sounding =
      std::any_of(musicVoices_.begin(), musicVoices_.end(), [&](VoiceId v) { return mixer_.IsPlaying(v); });
  return sounding ? std::string_view(currentMusic_) : std::string_view();
}

bool SoundPlayerCore::HasSound(std::string_view name) const {
  return std::any_of(sounds_.begin(), sounds_.end(), [&](const SoundSource& s) { return s.name == name; });
}

bool SoundPlayerCore::HasMusic(std::string_view name) const {
  return std::any_of(music_.begin(), music_.end(), [&](const SoundSource& s) { return s.name == name; });
}

}  // namespace aq
