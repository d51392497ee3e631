/*
 * Names the volume groups and brings any float into the volume range the backends expect.
 */
#include "platform/audio/audio_types.h"

#include <cmath>

namespace aq {

std::string_view AudioGroupName(AudioGroup group) {
  return group == AudioGroup::Music ? "Music" : "Sound";
}

float ClampVolume(float volume) {
  if (!(volume > 0.0f)) return 0.0f;  // also catches NaN
  return volume > 1.0f ? 1.0f : volume;
}

}  // namespace aq
