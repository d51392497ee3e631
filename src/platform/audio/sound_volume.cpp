/*
 * Forwards each static volume call to the mixer of whichever audio system is current at that
 * moment. Nothing is stored here, so a volume set while there is none is not applied later.
 */
#include "platform/audio/sound_volume.h"

#include "platform/audio/audio_system.h"

namespace aq {

void SoundVolume::SetSoundVolume(float volume) {
  if (AudioSystem* a = AudioSystem::Current()) a->Mixer().SetSoundVolume(volume);
}

void SoundVolume::SetMusicVolume(float volume) {
  if (AudioSystem* a = AudioSystem::Current()) a->Mixer().SetMusicVolume(volume);
}

float SoundVolume::GetSoundVolume() {
  const AudioSystem* a = AudioSystem::Current();
  return a ? a->Mixer().SoundVolume() : 1.0f;
}

float SoundVolume::GetMusicVolume() {
  const AudioSystem* a = AudioSystem::Current();
  return a ? a->Mixer().MusicVolume() : 1.0f;
}

}  // namespace aq
