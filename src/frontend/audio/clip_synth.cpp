/*
 * Turns a clip name into samples computed from sines, saws, pulses and filtered noise. Build finds
 * the name in kEffects, runs that entry's function and fades the tail; other names go to
 * MusicSynth. An effect starts from a zeroed buffer, adds layers with the Add helpers or its own
 * loops, and peak-normalises last. An effect that uses noise seeds its own generator, so results
 * repeat, but a layer drawing from it shifts the draws of the layers after it. Reordering layers
 * or changing a constant thus changes samples, which calls for raising kVersion.
 */
#include "frontend/audio/clip_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "frontend/audio/music_synth.h"
#include "platform/audio/synth_filter.h"
#include "platform/audio/synth_math.h"
#include "platform/audio/synth_noise.h"

namespace aq {
namespace {

using Synth::Attack;
using Synth::Decay;
using Synth::FastSin;
using Synth::kRate;
using Buffer = std::vector<float>;

Buffer Make(double seconds) { return Buffer(Synth::Samples(seconds), 0.0f); }
double TimeOf(std::size_t i) { return static_cast<double>(i) / kRate; }

// Exponential glide from one value to another over the given seconds, then holds.
double Glide(double t, double from, double to, double seconds) {
  if (t >= seconds) return to;
  // Interpolates the logarithm, so equal times give equal pitch ratios: 140 to 55 Hz over 0.12 s
  // passes about 88 Hz at 0.06 s. Both ends must be above zero, since their ratio goes through a
  // logarithm.
  return from * Synth::FastExp(std::log(to / from) * t / seconds);
}

// Sine whose pitch glides (a drum-like thump); phase accumulates so the glide is smooth.
void AddThump(Buffer& b, double start, double fromHz, double toHz, double glide, double tau, float amp) {
  double phase = 0.0;
  for (std::size_t i = Synth::Samples(start); i < b.size(); ++i) {
    const double t = TimeOf(i) - start;
    const float env = Decay(t, tau) * Attack(t, 0.002);
    // Eight time constants in, the layer is treated as silent: with tau 0.03 it stops after 0.24
    // s, or at the buffer's end if that comes first.
    if (t > tau * 8) break;
    b[i] += amp * env * FastSin(phase);
    phase += Glide(t, fromHz, toHz, glide) / kRate;
  }
}

// A burst of band-passed noise: debris, shards, blade slaps.
void AddBurst(Buffer& b, SynthNoise& noise, double start, double centerHz, double q, double tau, float amp) {
  // The filter is new for each burst, so no ringing carries over, but the noise is the caller's: a
  // burst takes one draw per sample it writes.
  SynthFilter f(centerHz, q);
  for (std::size_t i = Synth::Samples(start); i < b.size(); ++i) {
    const double t = TimeOf(i) - start;
    if (t > tau * 7) break;
    b[i] += amp * Decay(t, tau) * Attack(t, 0.001) * f.BandPass(noise.Next());
  }
}

// A brassy note: two detuned saws through a low-pass that opens with the attack.
void AddBrass(Buffer& b, double start, double length, double hz, float amp, double vibrato = 0.0) {
  SynthFilter f(800.0, 1.2);
  // The second saw starts 0.37 of a cycle away and runs 0.6 percent sharp, so the two drift
  // against each other: at 500 Hz they beat three times a second.
  double p1 = 0.0, p2 = 0.37;
  const double release = 0.12;
  for (std::size_t i = Synth::Samples(start); i < b.size(); ++i) {
    const double t = TimeOf(i) - start;
    if (t > length + release) break;
    const double bend = 1.0 + vibrato * FastSin(5.5 * t) * std::min(1.0, t / 0.3);
    const double inc1 = hz * bend / kRate, inc2 = hz * bend * 1.006 / kRate;
    // After length the note fades with a time constant of 0.04 s and is cut 0.12 s later, three
    // time constants on.
    const float env = Attack(t, 0.025) * (t > length ? Decay(t - length, release / 3) : 1.0f);
    // The cutoff follows loudness: 500 Hz in silence, 4600 Hz if both envelopes stood at 1, then
    // down towards 1100 Hz as the 0.6 s decay runs out on a held note.
    f.SetCutoff(500.0 + 3500.0 * env * Decay(t, 0.6) + 600.0 * env);
    const float osc = 0.5f * (Synth::Saw(p1, inc1) + Synth::Saw(p2, inc2));
    b[i] += amp * env * f.LowPass(osc);
    p1 += inc1;
    p2 += inc2;
  }
}

// Pitched voice through three formant band-passes: roars, grunts and screams.
struct VoiceShape {
  double f1, f2, f3;
  float g1, g2, g3;
  float breath;  // share of noise in the source
  float growl;   // share of the sub-octave in the source
  double attack, release;
};

// A saw, its sub-octave and noise make a raw buzz, which three parallel band-passes shape into a
// vowel. pitchAt gives the pitch in Hz for a time in seconds. v.release must be above zero, and
// its fade ends at the clip's end: a 1.3 s clip with a release of 0.3 starts fading at 1.0 s.
template <class PitchFn>
Buffer Vocal(double seconds, std::uint32_t seed, const VoiceShape& v, PitchFn pitchAt) {
  Buffer b = Make(seconds);
  SynthNoise noise(seed);
  SynthFilter formant1(v.f1, 4.0), formant2(v.f2, 5.0), formant3(v.f3, 7.0);
  SynthFilter body(4000.0, 0.7);
  double phase = 0.0, sub = 0.0, jitter = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    // Slow random drift of the pitch makes the voice rough instead of a clean tone.
    jitter = 0.995 * jitter + 0.005 * noise.Next();
    const double hz = pitchAt(t) * (1.0 + 0.6 * jitter);
    const double inc = hz / kRate;
    float src = Synth::Saw(phase, inc) + v.growl * Synth::Saw(sub, inc * 0.5) + v.breath * noise.Next();
    src = body.LowPass(src);
    formant1.Tick(src);
    formant2.Tick(src);
    formant3.Tick(src);
    const float shaped = v.g1 * formant1.Band() + v.g2 * formant2.Band() + v.g3 * formant3.Band();
    const double left = seconds - t;
    const float env = Attack(t, v.attack) * static_cast<float>(std::clamp(left / v.release, 0.0, 1.0));
    // Clipping comes before the envelope, so the grit stays the same while the voice fades.
    b[i] = Synth::SoftClip(2.5f * shaped) * env;
    phase += inc;
    sub += inc * 0.5;
  }
  return b;
}

// ---- the clips --------------------------------------------------------------

Buffer Click() {
  Buffer b = Make(0.08);
  SynthNoise noise(11);
  SynthFilter hp(3000.0, 0.7);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    b[i] = 0.8f * Decay(t, 0.012) * FastSin(1800.0 * t) + 0.35f * Decay(t, 0.008) * FastSin(900.0 * t) +
           0.3f * Decay(t, 0.003) * hp.HighPass(noise.Next());
  }
  Synth::NormalizePeak(b, 0.7f);
  return b;
}

// Two notes a fourth apart: 987.77 Hz for 0.08 s, then 1318.51 Hz fading out. The phase runs on
// across the change, so the wave has no jump there.
Buffer Coin() {
  Buffer b = Make(0.5);
  double phase = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    const bool first = t < 0.08;
    const double hz = first ? 987.77 : 1318.51;
    const float env = first ? 1.0f : Decay(t - 0.08, 0.11);
    const double inc = hz / kRate;
    b[i] = env * Attack(t, 0.002) * (0.45f * Synth::Pulse(phase, inc) + 0.55f * FastSin(phase));
    phase += inc;
  }
  Synth::NormalizePeak(b, 0.6f);
  return b;
}

Buffer Hit() {
  Buffer b = Make(0.35);
  SynthNoise noise(21);
  // The thump must be in the buffer first: the loop below clips thump and noise as one signal.
  AddThump(b, 0.0, 140.0, 55.0, 0.12, 0.08, 1.0f);
  SynthFilter lp(1500.0, 0.7);
  for (std::size_t i = 0; i < b.size(); ++i)
    b[i] = Synth::SoftClip(1.5f * (b[i] + 0.6f * Decay(TimeOf(i), 0.02) * lp.LowPass(noise.Next())));
  Synth::NormalizePeak(b, 0.9f);
  return b;
}

Buffer Punch() {
  Buffer b = Make(0.25);
  SynthNoise noise(31);
  AddThump(b, 0.0, 110.0, 60.0, 0.08, 0.06, 0.9f);
  SynthFilter lp(800.0, 0.8), hp(4000.0, 0.7);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    // One draw feeds both filters: the low-pass keeps the thud, the high-pass a much shorter slap.
    const float n = noise.Next();
    b[i] += 0.9f * Decay(t, 0.04) * lp.LowPass(n) + 0.4f * Decay(t, 0.005) * hp.HighPass(n);
    b[i] = Synth::SoftClip(1.4f * b[i]);
  }
  Synth::NormalizePeak(b, 0.9f);
  return b;
}

Buffer Footstep() {
  Buffer b = Make(0.18);
  SynthNoise noise(41);
  SynthFilter lp(400.0, 0.9);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    b[i] = Attack(t, 0.005) * Decay(t, 0.04) * lp.LowPass(noise.Next());
  }
  Synth::NormalizePeak(b, 0.5f);
  return b;
}

Buffer Shot() {
  Buffer b = Make(0.35);
  SynthNoise noise(51);
  AddThump(b, 0.0, 200.0, 80.0, 0.05, 0.03, 0.7f);
  // The high band decays with a 0.02 s constant and the low band with 0.08 s, so a sharp crack
  // leaves a short boom behind it.
  SynthFilter hp(1000.0, 0.7), lp(600.0, 0.9);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    const float n = noise.Next();
    b[i] += 1.2f * Decay(t, 0.02) * hp.HighPass(n) + 0.8f * Decay(t, 0.08) * lp.LowPass(n);
    b[i] = Synth::SoftClip(2.0f * b[i]);
  }
  Synth::NormalizePeak(b, 0.95f);
  return b;
}

// A blast: noise whose low-pass closes as the fireball fades, a sub thump and crackle.
Buffer BlastLike(double seconds, std::uint32_t seed, double tau, double subHz, double rumble) {
  // tau sets how long the blast lasts, subHz where the thump starts before falling to 40 percent
  // of it (80 to 32 Hz), and rumble the level of a low layer that decays at half the speed and so
  // outlasts the rest.
  Buffer b = Make(seconds);
  SynthNoise noise(seed);
  AddThump(b, 0.0, subHz, subHz * 0.4, 0.3, tau * 0.7, 1.0f);
  SynthFilter lp(4000.0, 0.9), rumbleLp(180.0, 1.0);
  double wobble = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    const float n = noise.Next();
    wobble = 0.9995 * wobble + 0.0005 * noise.Next() * 40.0;
    // The closing sweep takes 60 percent of the clip, 0.84 s of a 1.4 s blast, then holds at 220
    // Hz apart from the wobble.
    lp.SetCutoff(Glide(t, 4500.0, 220.0, seconds * 0.6) * (1.0 + 0.3 * wobble));
    const float env = Attack(t, 0.004) * Decay(t, tau);
    float s = 1.3f * env * lp.LowPass(n) + static_cast<float>(rumble) * Decay(t, tau * 2.0) * rumbleLp.LowPass(n) * 4.0f;
    // Sparse crackles in the first part of the blast.
    if (t < seconds * 0.5 && noise.Unit() < 0.002f) s += noise.Next() * 0.8f * env;
    b[i] += s;
  }
  for (float& s : b) s = Synth::SoftClip(1.8f * s);
  Synth::FadeEdges(b, 0.0, 0.05);
  Synth::NormalizePeak(b, 0.95f);
  return b;
}

Buffer Blast() { return BlastLike(1.4, 61, 0.3, 80.0, 0.5); }
Buffer Explosion() { return BlastLike(2.2, 71, 0.55, 60.0, 0.9); }

Buffer BuildingCollapse() {
  const double seconds = 2.8;
  Buffer b = Make(seconds);
  SynthNoise noise(81);
  SynthFilter rumble(160.0, 1.1);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    const float env = std::min(1.0f, static_cast<float>(t / 0.35)) * Decay(t, 1.4);
    b[i] = 2.5f * env * rumble.LowPass(noise.Next());
  }
  AddThump(b, 0.0, 70.0, 35.0, 0.4, 0.35, 0.9f);
  // Falling debris: impacts that thin out as the pile settles.
  double at = 0.05;
  for (int k = 0; k < 40 && at < seconds - 0.2; ++k) {
    const float amp = noise.Range(0.2f, 0.7f) * static_cast<float>(1.0 - at / seconds);
    AddBurst(b, noise, at, noise.Range(300.0f, 2500.0f), 3.0, noise.Range(0.02f, 0.08f), amp * 3.0f);
    // The gap grows with time: the last term adds 0.06 s at 1 s and 0.12 s at 2 s.
    at += noise.Range(0.02f, 0.06f) + at * 0.06;
  }
  for (float& s : b) s = Synth::SoftClip(1.5f * s);
  Synth::FadeEdges(b, 0.0, 0.3);
  Synth::NormalizePeak(b, 0.95f);
  return b;
}

Buffer CarCrash() {
  const double seconds = 1.6;
  Buffer b = Make(seconds);
  SynthNoise noise(91);
  AddThump(b, 0.0, 90.0, 40.0, 0.1, 0.1, 1.0f);
  AddBurst(b, noise, 0.0, 600.0, 0.8, 0.1, 2.5f);
  // Bent metal: inharmonic partials that beat against each other.
  constexpr std::array<double, 5> ratios{1.0, 2.32, 3.87, 5.41, 7.13};
  // Higher partials fade sooner, and the division by p + 1 below makes them quieter, so the ring
  // darkens as it dies.
  constexpr std::array<double, 5> taus{0.6, 0.45, 0.3, 0.2, 0.12};
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    float metal = 0.0f;
    for (std::size_t p = 0; p < ratios.size(); ++p)
      metal += Decay(t, taus[p]) * FastSin(310.0 * ratios[p] * t) / static_cast<float>(p + 1);
    b[i] += 0.35f * metal * Attack(t, 0.003);
  }
  // Glass: bright tinkles in the first part.
  for (int k = 0; k < 40; ++k) {
    // The product of two draws crowds the tinkles towards the start: two draws of 0.5 give 0.22 s,
    // where a single one would give 0.42 s.
    const double at = 0.02 + 0.8 * noise.Unit() * noise.Unit();
    const double hz = noise.Range(3000.0f, 7000.0f);
    const double tau = noise.Range(0.01f, 0.03f);
    const float amp = noise.Range(0.05f, 0.2f);
    for (std::size_t i = Synth::Samples(at); i < b.size(); ++i) {
      const double t = TimeOf(i) - at;
      if (t > tau * 6) break;
      b[i] += amp * Decay(t, tau) * FastSin(hz * t);
    }
    AddBurst(b, noise, at, 6000.0, 2.0, tau * 0.5, amp * 2.0f);
  }
  // Scrape of the body settling.
  SynthFilter scrape(1500.0, 2.0);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    b[i] += 0.6f * Attack(t, 0.1) * Decay(t, 0.4) * scrape.BandPass(noise.Next());
  }
  for (float& s : b) s = Synth::SoftClip(1.3f * s);
  Synth::FadeEdges(b, 0.0, 0.2);
  Synth::NormalizePeak(b, 0.95f);
  return b;
}

Buffer MissileLaunch() {
  const double seconds = 1.3;
  Buffer b = Make(seconds);
  SynthNoise noise(101);
  AddThump(b, 0.0, 120.0, 60.0, 0.08, 0.05, 0.8f);
  AddBurst(b, noise, 0.0, 900.0, 0.8, 0.03, 2.0f);
  SynthFilter whoosh(300.0, 2.5), rumble(200.0, 0.8);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    whoosh.SetCutoff(Glide(t, 300.0, 2500.0, 1.0));
    const float n = noise.Next();
    // The fade-out starts at 0.4 s and reaches zero at the clip's end; the rumble has its own
    // decay.
    const float env = Attack(t, 0.1) * static_cast<float>(std::clamp((seconds - t) / 0.9, 0.0, 1.0));
    b[i] += 1.6f * env * whoosh.BandPass(n) + 1.2f * Decay(t, 0.4) * rumble.LowPass(n);
  }
  for (float& s : b) s = Synth::SoftClip(1.5f * s);
  Synth::NormalizePeak(b, 0.9f);
  return b;
}

Buffer Scream() {
  const double seconds = 1.3;
  const VoiceShape shape{850.0, 1250.0, 2800.0, 1.0f, 0.7f, 0.35f, 0.06f, 0.0f, 0.05, 0.3};
  Buffer b = Vocal(seconds, 111, shape, [](double t) {
    // The two glides last 0.15 and 1.15 s, together the clip's 1.3 s, so a new clip length needs
    // them changed too.
    const double contour = t < 0.15 ? Glide(t, 500.0, 900.0, 0.15) : Glide(t - 0.15, 900.0, 700.0, 1.15);
    return contour * (1.0 + 0.03 * FastSin(6.0 * t));
  });
  Synth::NormalizePeak(b, 0.8f);
  return b;
}

Buffer GorillaRoar() {
  const double seconds = 1.6;
  const VoiceShape shape{500.0, 900.0, 2400.0, 1.0f, 0.6f, 0.2f, 0.35f, 0.45f, 0.12, 0.5};
  Buffer b = Vocal(seconds, 121, shape, [](double t) {
    const double contour = t < 0.4 ? Glide(t, 90.0, 140.0, 0.4) : Glide(t - 0.4, 140.0, 80.0, 1.2);
    return contour * (1.0 + 0.04 * FastSin(7.0 * t));
  });
  Synth::NormalizePeak(b, 0.9f);
  return b;
}

Buffer GorillaGrunt() {
  const double seconds = 0.9;
  const VoiceShape shape{600.0, 1000.0, 2500.0, 1.0f, 0.5f, 0.2f, 0.3f, 0.35f, 0.04, 0.45};
  Buffer b = Vocal(seconds, 131, shape, [](double t) { return Glide(t, 125.0, 95.0, 0.9); });
  Synth::NormalizePeak(b, 0.9f);
  return b;
}

Buffer Win() {
  Buffer b = Make(1.8);
  // C major fanfare: a quick climb, then the high C held over the chord.
  AddBrass(b, 0.00, 0.11, Synth::NoteHz(72), 0.75f);
  // Notes start 0.12 s apart but last 0.11 s plus a 0.12 s release, so each release overlaps the
  // next attack.
  AddBrass(b, 0.12, 0.11, Synth::NoteHz(76), 0.75f);
  AddBrass(b, 0.24, 0.11, Synth::NoteHz(79), 0.75f);
  AddBrass(b, 0.36, 1.2, Synth::NoteHz(84), 0.55f, 0.006);
  for (int note : {60, 64, 67}) AddBrass(b, 0.36, 1.2, Synth::NoteHz(note), 0.25f);
  Synth::FadeEdges(b, 0.0, 0.1);
  Synth::NormalizePeak(b, 0.8f);
  return b;
}

Buffer Lose() {
  Buffer b = Make(2.0);
  // Three falling steps and a long sagging last note.
  AddBrass(b, 0.00, 0.3, Synth::NoteHz(67), 0.5f);
  AddBrass(b, 0.35, 0.3, Synth::NoteHz(66), 0.5f);
  AddBrass(b, 0.70, 0.3, Synth::NoteHz(65), 0.5f);
  // Starting at 1.05 s, 0.75 s of note and 0.12 s of release end at 1.92 s; a note that ran past
  // 2.0 s would be cut by the buffer.
  AddBrass(b, 1.05, 0.75, Synth::NoteHz(64), 0.55f, 0.02);
  Synth::FadeEdges(b, 0.0, 0.1);
  Synth::NormalizePeak(b, 0.8f);
  return b;
}

// Window that rises from 0, peaks mid-clip and falls back: a vehicle passing by.
float PassBy(double t, double seconds) {
  // FastSin takes cycles, so the argument runs from 0 to half a cycle: the square is 0 at both
  // ends, 0.5 at a quarter of the clip and 1 in the middle.
  const float s = FastSin(0.5 * t / seconds);
  return s * s;
}

Buffer Airplane() {
  const double seconds = 4.0;
  Buffer b = Make(seconds);
  SynthNoise noise(141);
  SynthFilter engine(700.0, 0.9), wind(500.0, 0.7);
  double phase = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    // The pitch slides from 6 percent above to 6 percent below as the plane passes: 95 Hz becomes
    // 100.7 Hz at the start and 89.3 Hz at the end.
    const double doppler = 1.06 - 0.12 * (t / seconds);
    const double inc = 95.0 * doppler / kRate;
    const float near = PassBy(t, seconds);
    engine.SetCutoff(400.0 + 900.0 * near);
    const float prop = 1.0f - 0.4f * (0.5f + 0.5f * FastSin(24.0 * doppler * t));
    const float buzz = engine.LowPass(Synth::Saw(phase, inc)) * prop;
    b[i] = near * (buzz + 0.3f * wind.LowPass(noise.Next()));
    phase += inc;
  }
  Synth::NormalizePeak(b, 0.7f);
  return b;
}

Buffer Helicopter() {
  const double seconds = 4.0;
  Buffer b = Make(seconds);
  SynthNoise noise(151);
  // Blade slaps at a steady rate, each a dull noise burst on a low thump.
  for (double at = 0.0; at < seconds; at += 1.0 / 11.0) {
    AddBurst(b, noise, at, 500.0, 1.2, 0.025, 2.2f);
    AddThump(b, at, 70.0, 55.0, 0.02, 0.03, 0.5f);
  }
  SynthFilter turbine(1800.0, 6.0);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = TimeOf(i);
    // PassBy scales the whole mix, slaps included, so the slaps have to be laid down before this
    // loop.
    b[i] = (b[i] + 0.08f * FastSin(1800.0 * t) + 0.3f * turbine.BandPass(noise.Next())) * PassBy(t, seconds);
  }
  Synth::NormalizePeak(b, 0.7f);
  return b;
}

struct Entry {
  std::string_view name;
  Buffer (*build)();
};

// The name is the key Build matches, and the order is the one Names reports. The array size has to
// grow with a new entry.
constexpr std::array<Entry, 18> kEffects{{
    {"Click", Click},
    {"Coin", Coin},
    {"Hit", Hit},
    {"Punch", Punch},
    {"Footstep", Footstep},
    {"Shot", Shot},
    {"Blast", Blast},
    {"Explosion", Explosion},
    {"BuildingCollapse", BuildingCollapse},
    {"CarCrash", CarCrash},
    {"MissileLaunch", MissileLaunch},
    {"Scream", Scream},
    {"GorillaRoar", GorillaRoar},
    {"GorillaGrunt", GorillaGrunt},
    {"Win", Win},
    {"Lose", Lose},
    {"Airplane", Airplane},
    {"Helicopter", Helicopter},
}};

// Built on the first call and kept for the program's life, so the span that Names hands out stays
// valid.
const std::vector<std::string_view>& AllNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n;
    for (const auto& e : kEffects) n.push_back(e.name);
    for (auto m : MusicSynth::Names()) n.push_back(m);
    return n;
  }();
  return names;
}

}  // namespace

std::span<const std::string_view> ClipSynth::Names() { return AllNames(); }

bool ClipSynth::Knows(std::string_view name) {
  const auto& names = AllNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Synthesises afresh on each call and keeps nothing. Effects are looked up first, so a song
// sharing an effect's name would not be reached.
AudioClip ClipSynth::Build(std::string_view name) {
  for (const auto& e : kEffects) {
    if (e.name != name) continue;
    Buffer samples = e.build();
    // A one-shot cut off mid-wave clicks as it ends; a few milliseconds of fade prevent it.
    Synth::FadeEdges(samples, 0.0, 0.005);
    return AudioClip(std::string(name), std::move(samples));
  }
  if (MusicSynth::Knows(name)) return MusicSynth::Build(name);
  return AudioClip(std::string(name), {});
}

}  // namespace aq
