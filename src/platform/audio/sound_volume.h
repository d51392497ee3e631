#pragma once
// SoundVolume: the two global volumes of the named sound player, one for sound effects and
// one for music, 0..1 and both 1 when the engine starts. They last for the whole run, across
// scenes, and rescale what already plays. AudioSource components are not affected.
namespace aq {

class SoundVolume {
 public:
  /// Sets the sound-effect volume (clamped to 0..1; NaN is 0). No audio system: no effect.
  static void SetSoundVolume(float volume);
  /// Sets the music volume (clamped to 0..1; NaN is 0). No audio system: no effect.
  static void SetMusicVolume(float volume);
  /// The sound-effect volume (1 when there is no audio system).
  [[nodiscard]] static float GetSoundVolume();
  /// The music volume (1 when there is no audio system).
  [[nodiscard]] static float GetMusicVolume();
};

}  // namespace aq
