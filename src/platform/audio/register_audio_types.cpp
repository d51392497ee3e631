/*
 * Makes the audio component types known to the type registry by name.
 */
#include "platform/audio/register_audio_types.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/sound_player.h"

namespace aq {

void RegisterAudioTypes() {
  RegisterType<AudioSource>();
  RegisterType<SoundPlayer>();
}

}  // namespace aq
