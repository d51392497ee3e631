#pragma once

namespace aq {
/// Registers the audio components (AudioSource, SoundPlayer) for scene data (idempotent).
void RegisterAudioTypes();
}  // namespace aq
