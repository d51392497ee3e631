/*
 * Composes three looping songs note by note from chord tables. A song function creates a Loop,
 * calls the instrument functions with beats and note numbers, and takes the finished buffer. Each
 * instrument describes its waveform as a function of time and hands it to Loop::Note, which
 * renders it once per instrument, pitch and length, then mixes it in at the beat, wrapping at the
 * end. Build normalises the result and applies no edge fade, which would leave a dip at the seam.
 */
#include "frontend/audio/music_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/synth_filter.h"
#include "platform/audio/synth_math.h"
#include "platform/audio/synth_noise.h"

namespace aq {
namespace {

using Synth::Attack;
using Synth::Decay;
using Synth::FastSin;
using Synth::kRate;

// A loop of whole beats. Everything is added modulo its length, so a note that rings
// past the end continues at the start and the seam is inaudible.
class Loop {
 public:
  // A beat is rounded to whole samples first and the buffer is a multiple of that, so whole beats
  // stay evenly spaced across the seam. 32 beats at 120 BPM make 16 s. Neither bpm nor beats may
  // be 0: one divides here, the other sets the size Note divides by.
  Loop(int bpm, int beats, std::uint32_t seed)
      : samplesPerBeat_(static_cast<std::size_t>(std::llround(60.0 * kRate / bpm))),
        buffer_(samplesPerBeat_ * static_cast<std::size_t>(beats), 0.0f),
        noise_(seed) {}

  [[nodiscard]] std::size_t At(double beat) const {
    return static_cast<std::size_t>(std::llround(beat * static_cast<double>(samplesPerBeat_)));
  }
  [[nodiscard]] double Seconds(double beats) const { return beats * static_cast<double>(samplesPerBeat_) / kRate; }
  SynthNoise& Noise() { return noise_; }
  // Moves the buffer out, so no note may be added to the Loop afterwards.
  std::vector<float> Take() { return std::move(buffer_); }

  // Adds one note at the beat, scaled by vel. f(t) gives the note's unit-velocity sample at
  // t seconds. Songs repeat the same notes bar after bar, so each distinct (instrument,
  // pitch, length) is rendered once and reused; that keeps building a song cheap.
  template <class F>
  void Note(int instrument, int pitch, double beat, double seconds, float vel, F f) {
    // The key leaves out vel and everything else that f captures. Two notes with the same key get
    // the first one's samples, so whatever changes the sound must also change instrument, pitch or
    // length.
    const Key key{instrument, pitch, Synth::Samples(seconds)};
    auto it = cache_.find(key);
    if (it == cache_.end()) {
      std::vector<float> rendered(key.samples);
      // f is called once per sample in time order, and not at all on a cache hit, so instruments
      // may keep running phases and filter states in it.
      for (std::size_t k = 0; k < rendered.size(); ++k) rendered[k] = f(static_cast<double>(k) / kRate);
      it = cache_.emplace(key, std::move(rendered)).first;
    }
    // Added in runs up to the end of the loop and on from its start, without a division per sample.
    const std::vector<float>& note = it->second;
    std::size_t at = At(beat) % buffer_.size();
    for (std::size_t k = 0; k < note.size();) {
      // A 3-beat note at beat 30 of 32 adds 2 beats up to the end; then k points at its third beat
      // and at returns to 0 for the rest. A note longer than the loop simply wraps again.
      const std::size_t run = std::min(note.size() - k, buffer_.size() - at);
      for (std::size_t r = 0; r < run; ++r) buffer_[at + r] += vel * note[k + r];
      k += run;
      at = 0;
    }
  }

 private:
  struct Key {
    int instrument;
    int pitch;
    std::size_t samples;
    auto operator<=>(const Key&) const = default;
  };

  std::size_t samplesPerBeat_;
  std::vector<float> buffer_;
  SynthNoise noise_;
  std::map<Key, std::vector<float>> cache_;
};

enum Instrument { kKeys, kPluck, kBass, kPad, kLead, kKick, kSnare, kHat };

// Release envelope: 1 while the note is held, then a quick fall.
float Held(double t, double length, double release) {
  return t <= length ? 1.0f : Decay(t - length, release);
}

// Electric-piano-like FM tone: a bright attack that mellows as the modulation fades.
void Keys(Loop& loop, double beat, double beats, int note, float vel) {
  const double hz = Synth::NoteHz(note);
  const double len = loop.Seconds(beats);
  // The 0.4 s beyond the held length leaves five release constants of 0.08 s for the tone to die
  // before the note's samples end.
  loop.Note(kKeys, note, beat, len + 0.4, vel, [=](double t) {
    // The depth is divided by two pi because FastSin counts phase in cycles. It settles at 0.15
    // radians rather than zero, which keeps a little colour in long notes.
    const double index = (1.1 * Decay(t, 0.25) + 0.15) / Synth::kTwoPi;
    const double phase = hz * t + index * FastSin(hz * t);
    return Attack(t, 0.004) * Decay(t, 0.9) * Held(t, len, 0.08) * FastSin(phase);
  });
}

// Short bright pluck for fast arpeggios.
void Pluck(Loop& loop, double beat, double beats, int note, float vel) {
  const double hz = Synth::NoteHz(note);
  const double len = loop.Seconds(beats);
  loop.Note(kPluck, note, beat, len + 0.25, vel, [=](double t) {
    const double index = 1.8 * Decay(t, 0.06) / Synth::kTwoPi;
    const double phase = hz * t + index * FastSin(2.0 * hz * t);
    return Attack(t, 0.002) * Decay(t, 0.25) * Held(t, len, 0.05) * FastSin(phase);
  });
}

// Round bass: a sine with its octave, lightly saturated.
void Bass(Loop& loop, double beat, double beats, int note, float vel) {
  const double hz = Synth::NoteHz(note);
  const double len = loop.Seconds(beats);
  loop.Note(kBass, note, beat, len + 0.15, vel, [=](double t) {
    const float tone = Synth::SoftClip(1.6f * FastSin(hz * t) + 0.4f * FastSin(2.0 * hz * t));
    return Attack(t, 0.006) * (0.55f + 0.45f * Decay(t, 0.3)) * Held(t, len, 0.04) * tone;
  });
}

// Soft pad: two detuned saws through a gentle low-pass, slow in and out.
void Pad(Loop& loop, double beat, double beats, int note, float vel) {
  const double hz = Synth::NoteHz(note);
  const double len = loop.Seconds(beats);
  SynthFilter lp(1100.0, 0.7);
  double p1 = 0.0, p2 = 0.5;
  // Detuned 0.4 percent each way: a 250 Hz note becomes 249 and 251 Hz, which beat twice a second.
  const double inc1 = hz * 0.996 / kRate, inc2 = hz * 1.004 / kRate;
  // Captures by reference because the phases and the filter advance from sample to sample; Note
  // uses f only before it returns.
  loop.Note(kPad, note, beat, len + 0.8, vel, [&](double t) {
    const float osc = 0.5f * (Synth::Saw(p1, inc1) + Synth::Saw(p2, inc2));
    p1 += inc1;
    p2 += inc2;
    return Attack(t, 0.25) * Held(t, len, 0.25) * lp.LowPass(osc);
  });
}

// Singing lead: a narrow pulse with delayed vibrato.
void Lead(Loop& loop, double beat, double beats, int note, float vel) {
  const double hz = Synth::NoteHz(note);
  const double len = loop.Seconds(beats);
  SynthFilter lp(2400.0, 0.8);
  double phase = 0.0;
  loop.Note(kLead, note, beat, len + 0.2, vel, [&](double t) {
    // No vibrato for the first 0.15 s, then it grows to its full depth of 0.8 percent at 0.35 s,
    // so short notes stay steady.
    const double bend = 1.0 + 0.008 * FastSin(5.5 * t) * std::clamp((t - 0.15) / 0.2, 0.0, 1.0);
    const double inc = hz * bend / kRate;
    const float s = lp.LowPass(Synth::Pulse(phase, inc, 0.3));
    phase += inc;
    return Attack(t, 0.01) * Held(t, len, 0.08) * s;
  });
}

void Kick(Loop& loop, double beat, float vel) {
  double phase = 0.0;
  // Because the pitch moves, phase is summed sample by sample. The fall is exponential, passing
  // about 82 Hz at 35 ms, and 45 Hz then holds.
  loop.Note(kKick, 0, beat, 0.4, vel, [&](double t) {
    // Pitch falls from 150 Hz to 45 Hz over the first 70 ms.
    const double hz = t < 0.07 ? 150.0 * Synth::FastExp(std::log(45.0 / 150.0) * t / 0.07) : 45.0;
    const float s = FastSin(phase);
    phase += hz / kRate;
    return Attack(t, 0.001) * Decay(t, 0.16) * s;
  });
}

void Snare(Loop& loop, double beat, float vel) {
  SynthFilter body(1800.0, 0.8);
  // The loop's shared noise is drawn only when the hit is first rendered, so all snares in a song
  // are the same samples at different levels.
  SynthNoise& noise = loop.Noise();
  loop.Note(kSnare, 0, beat, 0.3, vel, [&](double t) {
    const float tone = 0.5f * Decay(t, 0.04) * FastSin(190.0 * t);
    const float rattle = 0.9f * Decay(t, 0.09) * body.BandPass(noise.Next());
    return Attack(t, 0.001) * (tone + rattle);
  });
}

void Hat(Loop& loop, double beat, float vel, double tau) {
  SynthFilter hp(7000.0, 0.7);
  SynthNoise& noise = loop.Noise();
  // The length also keeps hats apart in the cache: tau 0.025 gives 0.15 s and 0.06 gives 0.36 s,
  // so Ingame's short and long hats get separate entries. With one fixed length, the first
  // rendered would be used for both.
  loop.Note(kHat, 0, beat, tau * 6.0, vel,
            [&](double t) { return Attack(t, 0.001) * Decay(t, tau) * hp.HighPass(noise.Next()); });
}

struct Chord {
  int bass;
  std::array<int, 3> tones;
};

// Menu: bright and bouncy, C major, 120 BPM, 8 bars (16 s).
std::vector<float> Music1() {
  constexpr std::array<Chord, 8> chords{{{36, {60, 64, 67}},
                                         {43, {59, 62, 67}},
                                         {45, {57, 60, 64}},
                                         {41, {57, 60, 65}},
                                         {36, {60, 64, 67}},
                                         {43, {59, 62, 67}},
                                         {41, {57, 60, 65}},
                                         {43, {59, 62, 67}}}};
  Loop loop(120, 32, 1001);
  constexpr std::array<int, 8> arp{0, 1, 2, 3, 2, 1, 0, 1};
  for (std::size_t bar = 0; bar < chords.size(); ++bar) {
    const Chord& c = chords[bar];
    const double b0 = 4.0 * static_cast<double>(bar);
    // Each pad rings 0.8 s past its bar, so the last bar's pads wrap 1.6 beats into the first.
    for (int tone : c.tones) Pad(loop, b0, 4.0, tone, 0.10f);
    for (std::size_t i = 0; i < arp.size(); ++i) {
      // Index 3 stands for the first tone two octaves up, the others for a tone one octave up: 60,
      // 64, 67 play as 72, 76, 79, 84, 79, 76, 72, 76.
      const int note = arp[i] == 3 ? c.tones[0] + 24 : c.tones[static_cast<std::size_t>(arp[i])] + 12;
      Keys(loop, b0 + 0.5 * static_cast<double>(i), 0.45, note, i % 2 == 0 ? 0.22f : 0.16f);
    }
    // Root, fifth (+ 7) and octave (+ 12): the first bar plays 36, 36, 43, 48, 43.
    Bass(loop, b0 + 0.0, 0.9, c.bass, 0.45f);
    Bass(loop, b0 + 1.5, 0.45, c.bass, 0.35f);
    Bass(loop, b0 + 2.0, 0.9, c.bass + 7, 0.4f);
    Bass(loop, b0 + 3.0, 0.45, c.bass + 12, 0.35f);
    Bass(loop, b0 + 3.5, 0.45, c.bass + 7, 0.35f);
    Kick(loop, b0, 0.7f);
    Kick(loop, b0 + 2.0, 0.7f);
    if (bar % 2 == 1) Kick(loop, b0 + 2.5, 0.5f);
    Snare(loop, b0 + 1.0, 0.35f);
    Snare(loop, b0 + 3.0, 0.35f);
    if (bar == chords.size() - 1) {
      Snare(loop, b0 + 3.5, 0.25f);
      Snare(loop, b0 + 3.75, 0.3f);
    }
    for (int e = 0; e < 8; ++e) Hat(loop, b0 + 0.5 * e, e % 2 == 1 ? 0.16f : 0.09f, 0.03);
  }
  return loop.Take();
}

// Intro: wide and hopeful, A minor, 100 BPM, 8 bars (19.2 s), a melody in the second half.
std::vector<float> Music2() {
  constexpr std::array<Chord, 8> chords{{{45, {57, 60, 64}},
                                         {41, {57, 60, 65}},
                                         {36, {55, 60, 64}},
                                         {43, {55, 59, 62}},
                                         {45, {57, 60, 64}},
                                         {41, {57, 60, 65}},
                                         {43, {55, 59, 62}},
                                         {40, {56, 59, 64}}}};
  Loop loop(100, 32, 2002);
  for (std::size_t bar = 0; bar < chords.size(); ++bar) {
    const Chord& c = chords[bar];
    const double b0 = 4.0 * static_cast<double>(bar);
    for (int tone : c.tones) Pad(loop, b0, 4.0, tone, 0.13f);
    constexpr std::array<int, 4> arp{0, 1, 2, 1};
    for (int i = 0; i < 4; ++i)
      Keys(loop, b0 + i, 0.9, c.tones[static_cast<std::size_t>(arp[static_cast<std::size_t>(i)])] + 12, 0.2f);
    Bass(loop, b0, 2.8, c.bass, 0.4f);
    Bass(loop, b0 + 3.0, 0.9, c.bass + 12, 0.25f);
    Kick(loop, b0, 0.55f);
    Kick(loop, b0 + 2.5, 0.35f);
    if (bar >= 4) Snare(loop, b0 + 2.0, 0.18f);
    for (int e = 0; e < 4; ++e) Hat(loop, b0 + e + 0.5, 0.08f, 0.05);
  }
  struct Note {
    double beat, beats;
    int note;
  };
  // Beats count from the start of the loop, so the melody enters at beat 16, the fifth bar, and
  // fills the rest.
  constexpr std::array<Note, 10> melody{{{16, 2, 76}, {18, 1, 74}, {19, 1, 72},
                                         {20, 2, 72}, {22, 2, 69},
                                         {24, 2, 71}, {26, 2, 74},
                                         {28, 2, 71}, {30, 1, 68}, {31, 1, 71}}};
  // Each note is released just before the next begins. The last one, from beat 31, still rings
  // about 0.17 s past the end and wraps into the first bar.
  for (const Note& n : melody) Lead(loop, n.beat, n.beats * 0.95, n.note, 0.12f);
  return loop.Take();
}

// Level: driving, D minor, 140 BPM, 8 bars (about 13.7 s).
std::vector<float> Ingame() {
  constexpr std::array<Chord, 8> chords{{{38, {62, 65, 69}},
                                         {34, {62, 65, 70}},
                                         {36, {60, 64, 67}},
                                         {33, {61, 64, 69}},
                                         {38, {62, 65, 69}},
                                         {34, {62, 65, 70}},
                                         {36, {60, 64, 67}},
                                         {33, {61, 64, 69}}}};
  Loop loop(140, 32, 3003);
  // Semitones above the chord's bass, one per half beat: a bass of 38 plays 38, 38, 50, 38, 38,
  // 50, 38, 45.
  constexpr std::array<int, 8> bassLine{0, 0, 12, 0, 0, 12, 0, 7};
  constexpr std::array<int, 4> arp{0, 1, 2, 1};
  for (std::size_t bar = 0; bar < chords.size(); ++bar) {
    const Chord& c = chords[bar];
    const double b0 = 4.0 * static_cast<double>(bar);
    for (int tone : c.tones) Pad(loop, b0, 4.0, tone, 0.06f);
    for (int i = 0; i < 16; ++i) {
      const int note = c.tones[static_cast<std::size_t>(arp[static_cast<std::size_t>(i % 4)])] + 12;
      Pluck(loop, b0 + 0.25 * i, 0.2, note, i % 4 == 0 ? 0.16f : 0.11f);
    }
    for (std::size_t i = 0; i < bassLine.size(); ++i)
      Bass(loop, b0 + 0.5 * static_cast<double>(i), 0.42, c.bass + bassLine[i], 0.42f);
    for (int beat = 0; beat < 4; ++beat) Kick(loop, b0 + beat, 0.7f);
    Snare(loop, b0 + 1.0, 0.4f);
    Snare(loop, b0 + 3.0, 0.4f);
    // Four steps to a beat; the one halfway through each beat (s = 2, 6, 10, 14) is the loudest
    // and rings longer than the others.
    for (int s = 0; s < 16; ++s) Hat(loop, b0 + 0.25 * s, s % 2 == 1 ? 0.07f : (s % 4 == 2 ? 0.12f : 0.05f), s % 4 == 2 ? 0.06 : 0.025);
  }
  struct Note {
    double beat, beats;
    int note;
  };
  constexpr std::array<Note, 13> melody{{{16, 1.5, 81}, {17.5, 0.5, 79}, {18, 1, 77}, {19, 1, 76},
                                         {20, 2, 77}, {22, 2, 74},
                                         {24, 1.5, 76}, {25.5, 0.5, 77}, {26, 2, 79},
                                         {28, 2, 76}, {30, 1, 73}, {31, 0.5, 76}, {31.5, 0.5, 73}}};
  for (const Note& n : melody) Lead(loop, n.beat, n.beats * 0.9, n.note, 0.1f);
  return loop.Take();
}

struct Entry {
  std::string_view name;
  std::vector<float> (*build)();
};

// SongNames lists these entries by index, so a new song needs both array sizes raised and a
// further name there.
constexpr std::array<Entry, 3> kSongs{{{"Music1", Music1}, {"Music2", Music2}, {"Ingame", Ingame}}};

const std::array<std::string_view, 3>& SongNames() {
  static const std::array<std::string_view, 3> names{kSongs[0].name, kSongs[1].name, kSongs[2].name};
  return names;
}

}  // namespace

std::span<const std::string_view> MusicSynth::Names() { return SongNames(); }

bool MusicSynth::Knows(std::string_view name) {
  return std::any_of(kSongs.begin(), kSongs.end(), [&](const Entry& e) { return e.name == name; });
}

AudioClip MusicSynth::Build(std::string_view name) {
  for (const auto& e : kSongs) {
    if (e.name != name) continue;
    std::vector<float> samples = e.build();
    Synth::NormalizePeak(samples, 0.8f);
    return AudioClip(std::string(name), std::move(samples));
  }
  return AudioClip(std::string(name), {});
}

}  // namespace aq
