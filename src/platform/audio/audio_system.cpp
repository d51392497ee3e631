/*
 * Builds the mixer on the chosen backend and drives it once per frame from the current world's
 * clock.
 */
#include "platform/audio/audio_system.h"

#include <memory>

#include "platform/audio/null_audio_backend.h"
#include "platform/audio/sdl_mixer_backend.h"

namespace aq {
namespace {

std::unique_ptr<AudioBackend> MakeBackend(AudioBackendKind kind) {
  if (kind == AudioBackendKind::SdlMixer) return std::make_unique<SdlMixerBackend>();
  return std::make_unique<NullAudioBackend>();
}

}  // namespace

// kind_ keeps the requested kind, so it still says SdlMixer when that backend has no device.
AudioSystem::AudioSystem(AudioBackendKind kind) : kind_(kind), mixer_(MakeBackend(kind)) {}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Current() {
  World* world = World::CurrentOrNull();
  return world ? world->GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::AfterLateUpdate() {
  World* world = World::CurrentOrNull();
  // Without a world the mixer still updates, by zero seconds, which still prunes ended voices.
  mixer_.Update(world ? world->time.unscaledDeltaTime : 0.0f);
}

}  // namespace aq
