#pragma once
// ParticleSystem: a simple particle effect. While it plays it emits particles at a rate
// (and in bursts at the start of each cycle) in a cone around the object's forward axis;
// each particle flies with gravity, changes colour over its life and dies at its lifetime.
// It keeps the list of live particles for the renderer. Its random numbers are its own, so
// effects never shift the game's seeded sequence.
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "platform/core/behaviour.h"

namespace aq {

class ParticleSystem : public Behaviour {
  AQ_COMPONENT(ParticleSystem)

  struct Particle {
    /// World space when worldSpace is set, else relative to the object.
    Vector3 position{0};
    Vector3 velocity{0};
    float age = 0;       // seconds lived
    float lifetime = 1;  // seconds it lives
    float size = 1;
    Color color;
  };

  /// Start playing when enabled.
  bool playOnAwake = true;
  /// Start a new cycle after each duration; otherwise stop emitting after one.
  bool looping = true;
  /// Seconds of one emission cycle.
  float duration = 5.0f;
  /// Particles per second while playing.
  float emissionRate = 10.0f;
  /// Particles emitted at once at the start of each cycle.
  int burstCount = 0;
  /// Live particles at most; emission waits below it.
  int maxParticles = 1000;
  /// Seconds a particle lives.
  float startLifetime = 2.0f;
  /// Units per second a particle starts with.
  float startSpeed = 5.0f;
  /// Size of a particle, world units.
  float startSize = 1.0f;
  /// Size at the end of its life, as a factor of startSize.
  float endSizeFactor = 1.0f;
  Color startColor{1, 1, 1, 1};
  /// Colour at the end of a particle's life (faded out by default).
  Color endColor{1, 1, 1, 0};
  /// Half-angle of the emission cone around the object's forward, degrees (180: all round).
  float spreadAngle = 25.0f;
  /// Multiplier of the world's gravity (9.81 down).
  float gravityModifier = 0.0f;
  /// Particles stay where they were emitted when the object moves.
  bool worldSpace = true;
  /// Destroy the object once it has stopped and its last particle died.
  bool destroyWhenDone = false;
  /// Seed of the effect's own random numbers; 0 takes one from the object.
  int randomSeed = 0;

  /// Starts (or restarts) emitting from the start of a cycle.
  void Play();
  /// Stops emitting; live particles fly on until they die.
  void Stop();
  /// Removes every live particle.
  void Clear();
  /// Emits count particles now, playing or not.
  void Emit(int count);
  /// Changes the emission rate (particles per second; negative is 0).
  void SetEmissionRate(float rate);
  /// True while emitting.
  [[nodiscard]] bool isPlaying() const { return playing_; }
  /// True while emitting or while particles live.
  [[nodiscard]] bool IsAlive() const { return playing_ || !particles_.empty(); }
  [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.size()); }
  [[nodiscard]] std::span<const Particle> Particles() const { return particles_; }
  /// A particle's position in the world, whichever space it is kept in.
  [[nodiscard]] Vector3 WorldPosition(const Particle& p) const;
  /// Particles emitted since creation.
  [[nodiscard]] std::uint64_t emittedCount() const { return emitted_; }

  void OnEnable() override;
  void Update() override;
  /// Advances the simulation by dt seconds (Update passes the frame time).
  void Simulate(float dt);

 private:
  void EmitOne();
  [[nodiscard]] float Uniform(float lo, float hi);

  std::vector<Particle> particles_;
  std::minstd_rand rng_;
  bool seeded_ = false;
  bool playing_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;  // fractional particles owed by the rate
  std::uint64_t emitted_ = 0;
};

}  // namespace aq
