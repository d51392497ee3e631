/*
 * Turns clips into device-format chunks and plays them on SDL_mixer channels, with per-channel
 * arrays linking each channel to the voice that last started on it. Play converts or reuses a
 * chunk, picks a quiet channel and fills that channel's slot; the other calls find the channel
 * again from the voice id. Whether the device is open is settled in the constructor and does not
 * change, so an id from the silent fallback never meets the real mixer. Update clears the slots of
 * voices that have ended.
 */
#include "platform/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace aq {
namespace {

int ToMixVolume(float volume) {
  return static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME));
}

// Frees the conversion stream on every way out of ChunkFor, the error returns included.
struct StreamDeleter {
  void operator()(SDL_AudioStream* s) const { SDL_FreeAudioStream(s); }
};

}  // namespace

SdlMixerBackend::SdlMixerBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
    return;
  }
  // Records that the subsystem is up, so the destructor gives it back exactly once; the failure
  // paths below quit it themselves and clear the flag.
  sdlAudioInit_ = true;
  if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    Log(std::string("audio: no sound device (") + Mix_GetError() + "); playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudioInit_ = false;
    return;
  }
  // The device may grant another rate or channel count; clips are converted to what it got.
  if (Mix_QuerySpec(&frequency_, &format_, &channels_) == 0) {
    Log(std::string("audio: cannot query the device format (") + Mix_GetError() + "); playing silently");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudioInit_ = false;
    return;
  }
  mixChannels_ = Mix_AllocateChannels(kInitialChannels);
  // These five arrays are indexed by mixing channel and must keep the length mixChannels_;
  // FreeChannel resizes them together.
  channelVoice_.assign(static_cast<std::size_t>(mixChannels_), VoiceId{});
  channelChunk_.assign(static_cast<std::size_t>(mixChannels_), nullptr);
  channelVolume_.assign(static_cast<std::size_t>(mixChannels_), 0.0f);
  channelStartTicks_.assign(static_cast<std::size_t>(mixChannels_), 0);
  channelClipSeconds_.assign(static_cast<std::size_t>(mixChannels_), 0.0f);
  open_ = true;
  Log("audio: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + " device at " +
      std::to_string(frequency_) + " Hz, " + std::to_string(channels_) + " channels");
}

SdlMixerBackend::~SdlMixerBackend() {
  if (open_) {
    // Playback has to end before the chunks go, because the mixer reads straight from the bytes
    // that each Converted owns.
    Mix_HaltChannel(-1);
    for (auto& [key, converted] : chunks_) Mix_FreeChunk(converted->chunk);
    chunks_.clear();
    Mix_CloseAudio();
  }
  if (sdlAudioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached device-format copy of a clip, converting it on first use, or nullptr for an
// empty clip or a failed conversion. Entries are keyed by address and hold the clip's shared_ptr,
// so that address cannot pass to another clip while the entry exists. They stay until the
// destructor runs.
SdlMixerBackend::Converted* SdlMixerBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.get();
  if (clip->IsEmpty()) return nullptr;
  std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(
      SDL_NewAudioStream(AUDIO_F32SYS, 1, AudioClip::kSampleRate, format_, static_cast<Uint8>(channels_), frequency_));
  if (!stream) {
    LogError(std::string("audio: cannot convert clip ") + clip->Name() + ": " + SDL_GetError());
    return nullptr;
  }
  const auto samples = clip->Samples();
  const auto inBytes = static_cast<int>(samples.size_bytes());
  // The flush pushes out the samples the resampler still holds back; without it the end of the
  // clip would be missing from the available count below.
  if (SDL_AudioStreamPut(stream.get(), samples.data(), inBytes) != 0 || SDL_AudioStreamFlush(stream.get()) != 0) {
    LogError(std::string("audio: cannot convert clip ") + clip->Name() + ": " + SDL_GetError());
    return nullptr;
  }
  auto converted = std::make_unique<Converted>();
  converted->clip = clip;
  converted->bytes.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())));
  const int got = SDL_AudioStreamGet(stream.get(), converted->bytes.data(), static_cast<int>(converted->bytes.size()));
  if (got <= 0) {
    LogError(std::string("audio: cannot convert clip ") + clip->Name() + ": " + SDL_GetError());
    return nullptr;
  }
  converted->bytes.resize(static_cast<std::size_t>(got));
  // QuickLoad_RAW does not copy or own the bytes: they stay in `converted` until the chunk is freed.
  converted->chunk = Mix_QuickLoad_RAW(converted->bytes.data(), static_cast<Uint32>(converted->bytes.size()));
  if (!converted->chunk) {
    LogError(std::string("audio: cannot load clip ") + clip->Name() + ": " + Mix_GetError());
    return nullptr;
  }
  // Taken before the move empties the unique_ptr. The Converted itself stays where it is on the
  // heap, so both this pointer and the chunk's pointer into bytes remain valid.
  Converted* raw = converted.get();
  chunks_.emplace(clip.get(), std::move(converted));
  return raw;
}

// Gives the lowest quiet channel, or doubles the pool when all are busy: 32, 64, then 128. Returns
// -1 at the limit or when the pool did not grow.
int SdlMixerBackend::FreeChannel() {
  for (int ch = 0; ch < mixChannels_; ++ch)
    if (!Mix_Playing(ch)) return ch;
  if (mixChannels_ >= kMaxChannels) return -1;
  const int grown = std::min(kMaxChannels, mixChannels_ * 2);
  // The old count is also the index of the first channel that growth adds.
  const int first = mixChannels_;
  mixChannels_ = Mix_AllocateChannels(grown);
  channelVoice_.resize(static_cast<std::size_t>(mixChannels_), VoiceId{});
  channelChunk_.resize(static_cast<std::size_t>(mixChannels_), nullptr);
  channelVolume_.resize(static_cast<std::size_t>(mixChannels_), 0.0f);
  channelStartTicks_.resize(static_cast<std::size_t>(mixChannels_), 0);
  channelClipSeconds_.resize(static_cast<std::size_t>(mixChannels_), 0.0f);
  return first < mixChannels_ ? first : -1;
}

VoiceId SdlMixerBackend::Play(const VoiceRequest& request) {
  if (!open_) return fallback_.Play(request);
  if (!request.clip) return {};
  Converted* converted = ChunkFor(request.clip);
  if (!converted) return {};
  const int ch = FreeChannel();
  if (ch < 0) {
    if (!warnedNoChannel_) Log("audio: every mixing channel is busy; a sound was dropped");
    warnedNoChannel_ = true;
    return {};
  }
  // Volume first, so the voice never starts at the channel's previous loudness.
  const float volume = ClampVolume(request.volume);
  Mix_Volume(ch, ToMixVolume(volume));
  // SDL_mixer counts extra repeats here: 0 plays the chunk once and -1 repeats it without end.
  if (Mix_PlayChannel(ch, converted->chunk, request.loop ? -1 : 0) < 0) {
    LogError(std::string("audio: cannot play ") + request.clip->Name() + ": " + Mix_GetError());
    return {};
  }
  const VoiceId id{nextId_++};
  const auto slot = static_cast<std::size_t>(ch);
  // Overwriting the slot also retires the voice that used this channel before: its id no longer
  // matches any channel.
  channelVoice_[slot] = id;
  channelChunk_[slot] = converted->chunk;
  channelVolume_[slot] = volume;
  channelStartTicks_[slot] = SDL_GetTicks();
  channelClipSeconds_[slot] = request.clip->LengthSeconds();
  Mix_ExpireChannel(ch, -1);
  return id;
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
  // Unused slots hold the empty VoiceId, so an empty id would otherwise match an idle channel.
  if (!voice) return -1;
  for (std::size_t ch = 0; ch < channelVoice_.size(); ++ch)
    if (channelVoice_[ch] == voice) return static_cast<int>(ch);
  return -1;
}

void SdlMixerBackend::Stop(VoiceId voice) {
  if (!open_) return fallback_.Stop(voice);
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channelVoice_[static_cast<std::size_t>(ch)] = {};
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
  if (!open_) return fallback_.SetVolume(voice, volume);
  const int ch = ChannelOf(voice);
  if (ch < 0) return;
  // The exact volume is kept beside the mixer's rounded one, so Volume returns what was set and
  // not a step of 1/128.
  channelVolume_[static_cast<std::size_t>(ch)] = ClampVolume(volume);
  Mix_Volume(ch, ToMixVolume(volume));
}

float SdlMixerBackend::Volume(VoiceId voice) const {
  if (!open_) return fallback_.Volume(voice);
  if (!IsPlaying(voice)) return 0.0f;
  // IsPlaying has just found the channel, so the index cannot be -1 here.
  return channelVolume_[static_cast<std::size_t>(ChannelOf(voice))];
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
  if (!open_) return fallback_.IsPlaying(voice);
  const int ch = ChannelOf(voice);
  if (ch < 0) return false;
  // The slot may still name a voice that has ended, so the mixer is asked both whether the channel
  // sounds and whether it holds this voice's chunk.
  return Mix_Playing(ch) != 0 && Mix_GetChunk(ch) == channelChunk_[static_cast<std::size_t>(ch)];
}

void SdlMixerBackend::SetLooping(VoiceId voice, bool loop) {
  if (!open_) return fallback_.SetLooping(voice, loop);
  if (!IsPlaying(voice)) return;
  const int ch = ChannelOf(voice);
  const auto slot = static_cast<std::size_t>(ch);
  if (loop) {
    Mix_ExpireChannel(ch, -1);  // a pending end is called off; a one-shot still ends with its clip
    return;
  }
  // The channel repeats its chunk for ever: let it run out at the end of the pass it is in.
  const auto passMs = static_cast<std::uint32_t>(channelClipSeconds_[slot] * 1000.0f);
  // Unsigned subtraction stays right when the tick counter wraps round.
  const std::uint32_t played = SDL_GetTicks() - channelStartTicks_[slot];
  // A 2000 ms clip after 5000 ms is 1000 ms into its third pass, so 1000 ms are left. The result
  // lies between 1 and passMs; a clip shorter than a millisecond gets 1, since an expiry of 0
  // would set no end at all.
  const std::uint32_t left = passMs > 0 ? passMs - played % passMs : 1;
  Mix_ExpireChannel(ch, static_cast<int>(std::max<std::uint32_t>(1, left)));
}

void SdlMixerBackend::StopAll() {
  if (!open_) return fallback_.StopAll();
  Mix_HaltChannel(-1);
  // Clearing the voices is enough: the other arrays are read only through a slot whose voice
  // matches.
  std::fill(channelVoice_.begin(), channelVoice_.end(), VoiceId{});
}

// With a device open dt is not used, as SDL plays in its own time.
void SdlMixerBackend::Update(float dt) {
  if (!open_) return fallback_.Update(dt);
  // Forget voices whose channel has gone quiet, so a later voice on it is not mistaken for them.
  for (std::size_t ch = 0; ch < channelVoice_.size(); ++ch)
    if (channelVoice_[ch] && !Mix_Playing(static_cast<int>(ch))) channelVoice_[ch] = {};
}

}  // namespace aq
