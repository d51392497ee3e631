// Cost of synthesising the sound library at start-up, whole and clip by clip, and of
// playing named sounds through the mixer on the silent backend.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/clip_library.h"
#include "frontend/audio/clip_synth.h"
#include "frontend/audio/sound_catalogue.h"
#include "platform/audio/sound_player_core.h"

namespace {

// Each iteration makes a fresh library, so BuildAll has the whole set to synthesise again.
void BM_AudioBuildAllClips(benchmark::State& state) {
  aq::SoundCatalogue::Register();
  double seconds = 0.0;
  for (auto _ : state) {
    aq::ClipLibrary lib;
    lib.BuildAll();
    benchmark::DoNotOptimize(lib.BuiltCount());
    // Restarted on each pass, so the counter ends as the length of one library, not a sum over
    // iterations.
    seconds = 0.0;
    for (const auto& name : lib.Names()) seconds += lib.Find(name)->LengthSeconds();
  }
  state.counters["audio_seconds"] = seconds;
}
BENCHMARK(BM_AudioBuildAllClips)->Unit(benchmark::kMillisecond);

// The benchmark argument is an index into ClipSynth::Names(); the label puts the clip's name
// beside its time.
void BM_AudioBuildClip(benchmark::State& state) {
  const std::string_view name = aq::ClipSynth::Names()[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    aq::AudioClip clip = aq::ClipSynth::Build(name);
    benchmark::DoNotOptimize(clip.Samples().data());
  }
  state.SetLabel(std::string(name));
}
// DenseRange includes its upper end, hence the minus one: 12 names would give the arguments 0 to
// 11.
BENCHMARK(BM_AudioBuildClip)
    ->DenseRange(0, static_cast<int>(aq::ClipSynth::Names().size()) - 1)
    ->Unit(benchmark::kMillisecond);

void BM_AudioPlayNamedSound(benchmark::State& state) {
  aq::SoundCatalogue::Register();
  aq::AudioMixer mixer;
  // Clips are built ahead of the loop, so synthesis stays out of the cost of a play.
  mixer.Clips().BuildAll();
  aq::SoundPlayerCore player(mixer);
  aq::SoundCatalogue::Fill(player);
  for (auto _ : state) {
    player.PlaySound("Button_Click");
    // One mixer step follows each play, so the measured time is that of starting a sound plus
    // advancing the mixer by a frame.
    mixer.Update(1.0f / 60.0f);
  }
}
BENCHMARK(BM_AudioPlayNamedSound);

}  // namespace
