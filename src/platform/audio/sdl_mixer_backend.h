#pragma once
// Plays voices through SDL_mixer on its mixing channels. When no sound device can be
// opened it says so once and then behaves like the null backend, so the game runs on.
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/null_audio_backend.h"

struct Mix_Chunk;

namespace aq {

class SdlMixerBackend final : public AudioBackend {
 public:
  /// Channels allocated at open; more are added on demand up to kMaxChannels.
  static constexpr int kInitialChannels = 32;
  static constexpr int kMaxChannels = 128;

  /// Initialises SDL audio and opens the device (44100 Hz, stereo, 16-bit).
  SdlMixerBackend();
  /// Halts every channel, frees the converted clips and closes the device.
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  VoiceId Play(const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  [[nodiscard]] float Volume(VoiceId voice) const override;
  [[nodiscard]] bool IsPlaying(VoiceId voice) const override;
  void SetLooping(VoiceId voice, bool loop) override;
  void StopAll() override;
  void Update(float dt) override;
  [[nodiscard]] std::string_view Name() const override { return "sdl_mixer"; }

  /// True when a real device is open; false when plays go to the silent fallback.
  [[nodiscard]] bool IsOpen() const { return open_; }
  /// The silent stand-in used while no device is open (its record stays empty otherwise).
  [[nodiscard]] const NullAudioBackend& Fallback() const { return fallback_; }
  /// Clips converted to the device format so far.
  [[nodiscard]] std::size_t ConvertedClipCount() const { return chunks_.size(); }

 private:
  // The device-format bytes of one clip; the chunk points into bytes, so both live together.
  struct Converted {
    std::shared_ptr<const AudioClip> clip;
    std::vector<std::uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
  };

  Converted* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
  [[nodiscard]] int ChannelOf(VoiceId voice) const;
  int FreeChannel();

  bool open_ = false;
  bool sdlAudioInit_ = false;
  bool warnedNoChannel_ = false;
  int frequency_ = 0;
  std::uint16_t format_ = 0;
  int channels_ = 0;
  int mixChannels_ = 0;
  std::uint32_t nextId_ = 1;
  std::unordered_map<const AudioClip*, std::unique_ptr<Converted>> chunks_;
  // Which voice last started on each mixing channel, and on which chunk.
  std::vector<VoiceId> channelVoice_;
  std::vector<Mix_Chunk*> channelChunk_;
  std::vector<float> channelVolume_;
  std::vector<std::uint32_t> channelStartTicks_;  // SDL ticks at the voice's start
  std::vector<float> channelClipSeconds_;
  NullAudioBackend fallback_;
};

}  // namespace aq
