/*
 * Simulates a particle effect step by step. Play starts a cycle with a burst, and Simulate then
 * moves and ages the live particles, removes the dead and emits new ones at the set rate. Emission
 * comes last, so a new particle is first moved in the next step. Bursts and the steady rate both
 * go through Emit, which applies the caps.
 */
#include "platform/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace aq {
namespace {
constexpr float kGravity = 9.81f;
// A cap that keeps a broken value in data (a huge rate, a tiny frame) from stalling a frame.
constexpr int kMaxEmitPerStep = 10000;

// Settings pass through this so that a NaN or infinity in data does not spread into the particles.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

Color LerpColor(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

AQ_DEFINE_TYPE(ParticleSystem, Behaviour)
void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("looping", &ParticleSystem::looping)
      .Field("duration", &ParticleSystem::duration)
      .Field("emissionRate", &ParticleSystem::emissionRate)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("endSizeFactor", &ParticleSystem::endSizeFactor)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("endColor", &ParticleSystem::endColor)
      .Field("spreadAngle", &ParticleSystem::spreadAngle)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("worldSpace", &ParticleSystem::worldSpace)
      .Field("destroyWhenDone", &ParticleSystem::destroyWhenDone)
      .Field("randomSeed", &ParticleSystem::randomSeed)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Method("Clear", &ParticleSystem::Clear)
      .Method("Emit", &ParticleSystem::Emit)
      .Method("SetEmissionRate", &ParticleSystem::SetEmissionRate);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake && !playing_) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  cycleTime_ = 0;
  // Drops the fraction of a particle left from an earlier run. Particles still alive are kept.
  emitDebt_ = 0;
  Emit(burstCount);
}

// Only emission ends; live particles go on in Simulate until their lifetime is over.
void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::SetEmissionRate(float rate) { emissionRate = std::max(0.0f, Finite(rate, 0.0f)); }

float ParticleSystem::Uniform(float lo, float hi) {
  // Seeding waits for the first draw, so a randomSeed set before then is the one used.
  if (!seeded_) {
    // Seeded from the object so two effects differ, yet a run repeats itself.
    const auto seed =
        randomSeed != 0 ? static_cast<std::uint32_t>(randomSeed) : static_cast<std::uint32_t>(InstanceId());
    rng_.seed(seed == 0 ? 1u : seed);
    seeded_ = true;
  }
  std::uniform_real_distribution<float> d(lo, hi);
  return d(rng_);
}

void ParticleSystem::Emit(int count) {
  const int cap = std::max(0, maxParticles);
  count = std::clamp(count, 0, kMaxEmitPerStep);
  // Particles that do not fit under the cap are dropped, not saved for later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < cap; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  const float life = Finite(startLifetime, 0.0f);
  if (life <= 0) return;  // a particle that never lives is not emitted
  // A direction inside the cone: an angle off the axis, then a turn around it.
  const float spread = std::clamp(Finite(spreadAngle, 0.0f), 0.0f, 180.0f) * Math::Deg2Rad;
  const float cosMax = std::cos(spread);
  // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone; even angles
  // would crowd its axis. A spread of 0 gives straight ahead and 180 the whole sphere.
  const float cosTheta = Uniform(cosMax, 1.0f);
  // Rounding could push the difference just below 0, where sqrt gives NaN.
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = Uniform(0.0f, 6.2831853f);
  const Vector3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);

  Particle p;
  p.lifetime = life;
  p.size = std::max(0.0f, Finite(startSize, 0.0f));
  p.color = startColor;
  const float speed = Finite(startSpeed, 0.0f);
  Transform* tr = transform();
  // In world space the place and direction are fixed at birth, so the particle does not follow the
  // object afterwards. Otherwise both stay local and WorldPosition applies the transform when
  // asked.
  if (worldSpace && tr) {
    p.position = tr->position();
    p.velocity = tr->rotation() * local * speed;
  } else {
    p.velocity = local * speed;
  }
  particles_.push_back(p);
  ++emitted_;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
  const Transform* tr = transform();
  return worldSpace || !tr ? p.position : tr->TransformPoint(p.position);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
  if (!std::isfinite(dt) || dt <= 0) return;

  // Age and move the live particles; the dead go.
  const Vector3 gravity(0, -kGravity * Finite(gravityModifier, 0.0f), 0);
  const float sizeEnd = Finite(endSizeFactor, 1.0f);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    // The share of life used up: age 0.5 of 2 gives 0.25. With endSizeFactor 0 the size is then
    // 0.75 of startSize.
    const float t = Math::Clamp01(Math::SafeDivide(p.age, p.lifetime, 1.0f));
    p.color = LerpColor(startColor, endColor, t);
    p.size = std::max(0.0f, Finite(startSize, 0.0f)) * (1.0f + (sizeEnd - 1.0f) * t);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (playing_) {
    const float cycle = Finite(duration, 0.0f);
    float emitFor = dt;
    cycleTime_ += dt;
    if (cycle > 0 && cycleTime_ >= cycle) {
      if (looping) {
        // A new cycle: its burst, and the rate runs on.
        cycleTime_ = std::fmod(cycleTime_, cycle);
        // One burst is emitted even when a long step spans several cycles.
        Emit(burstCount);
      } else {
        // Emits only for the part of the step before the end: with a cycle of 1, a step of 0.1
        // that reaches 1.04 counts 0.06.
        emitFor = std::max(0.0f, dt - (cycleTime_ - cycle));
        playing_ = false;
      }
    } else if (cycle <= 0 && !looping) {
      // With no duration and no loop, the burst from Play is the whole effect.
      playing_ = false;
      emitFor = 0;
    }
    // Fractions add up across steps: rate 10 and steps of 0.03 s add 0.3 each, so the fourth
    // reaches 1.2, emits one and keeps 0.2. Without the debt, such a rate would round down to
    // nothing.
    emitDebt_ += std::max(0.0f, Finite(emissionRate, 0.0f)) * emitFor;
    // The limit comes before the cast, as a float too large for int has no defined result.
    const int n = static_cast<int>(std::min(emitDebt_, static_cast<float>(kMaxEmitPerStep)));
    emitDebt_ -= static_cast<float>(n);
    // A backlog above the limit is dropped, or it would fill many later steps with full emissions.
    if (emitDebt_ > kMaxEmitPerStep) emitDebt_ = 0;
    Emit(n);
  }

  // Stands outside the playing_ branch because the last particles can die well after emission
  // ends. The mark check avoids a second Destroy.
  if (destroyWhenDone && !IsAlive() && gameObject() && !gameObject()->IsMarkedForDestroy()) Destroy(gameObject());
}

}  // namespace aq
