// Particle effects: emission by rate and burst, particle lifetime, stopping, limits, and
// the simulation of each particle.
#include "platform/anim/particle_system.h"

#include "support/engine_fixture.h"

namespace aq::test {
namespace {

class ParticleSystemTest : public EngineFixture {
 protected:
  // The fields are spliced in straight after the type, so the text must begin with a comma. The
  // object sits at height 2 and is turned -90 degrees about x, which makes its forward axis point
  // up.
  ParticleSystem* Boot(const std::string& fields) {
    WriteScene("A", R"([{"name": "Fx", "transform": {"position": [0, 2, 0], "rotation": [-90, 0, 0]},
                         "components": [{"type": "ParticleSystem")" +
                        fields + "}]}]");
    StartEngine();
    EXPECT_TRUE(engine().Start("A"));
    return world().Find("Fx")->GetComponent<ParticleSystem>();
  }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
  ParticleSystem* fx = Boot(R"(, "emissionRate": 30, "startLifetime": 0.5, "startSpeed": 4)");
  EXPECT_TRUE(fx->isPlaying()) << "plays on awake";
  Frames(15);  // 0.25 s
  // 30 per second over 0.25 s is 7.5 particles, and only whole ones exist, hence the tolerance of
  // 1.
  EXPECT_NEAR(fx->particleCount(), 7, 1);
  Frames(105);  // 2 s in all: the count has settled at rate x lifetime
  // Each particle lives 0.5 s, so 30 x 0.5 = 15 are alive at a time, while the emitted count goes
  // on to 30 x 2 = 60.
  EXPECT_NEAR(fx->particleCount(), 15, 1);
  EXPECT_NEAR(static_cast<double>(fx->emittedCount()), 60, 1);
  // At the edge of a 25 degree cone the upward share of the speed is cos 25, about 0.906. That is
  // 3.63 of the 4 units per second, just above the 3.6 tested here.
  for (const ParticleSystem::Particle& p : fx->Particles()) {
    EXPECT_LT(p.age, p.lifetime);
    // Emitted upward (the object's forward points up) in a 25 degree cone, from (0, 2, 0).
    EXPECT_GT(p.velocity.y, 4 * 0.9f);
    EXPECT_GE(p.position.y, 2.0f);
  }

  fx->Stop();
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_TRUE(fx->IsAlive()) << "live particles fly on";
  Frames(31);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->IsAlive());
}

TEST_F(ParticleSystemTest, BurstsOncePerCycleAndAOneShotEffectEndsAfterItsDuration) {
  ParticleSystem* fx = Boot(R"(, "looping": false, "duration": 0.5, "emissionRate": 0, "burstCount": 12,
                                "startLifetime": 2, "maxParticles": 10, "destroyWhenDone": true)");
  EXPECT_EQ(fx->particleCount(), 10) << "the burst is held to maxParticles";
  Frames(31);
  EXPECT_FALSE(fx->isPlaying()) << "one cycle only";
  EXPECT_EQ(fx->particleCount(), 10);
  // The burst came at the start and its particles live 2 s. After 131 frames, about 2.2 s, the
  // last one has died and destroyWhenDone has taken the object away.
  Frames(100);
  EXPECT_EQ(world().Find("Fx"), nullptr) << "removed once done";

  // The first effect's object has left the world, so fx must not be used from here on.
  ParticleSystem* looping = nullptr;
  WriteScene("B", R"([{"name": "Fx", "components": [{"type": "ParticleSystem", "duration": 0.5,
                       "emissionRate": 0, "burstCount": 3, "startLifetime": 10}]}])");
  ASSERT_TRUE(engine().scenes().LoadSceneNow("B"));
  looping = world().Find("Fx")->GetComponent<ParticleSystem>();
  // Three cycles have begun, each with a burst of 3. The lifetime of 10 s keeps the earlier bursts
  // alive, so the count is 9.
  Frames(61);  // cycles start at 0, 0.5 and 1 s
  EXPECT_EQ(looping->particleCount(), 9);
}

TEST_F(ParticleSystemTest, ParticlesFallFadeAndStayInTheWorldWhenTheEffectMoves) {
  ParticleSystem* fx = Boot(R"(, "playOnAwake": false, "startSpeed": 0, "gravityModifier": 1,
                                "startLifetime": 1, "startColor": [1, 0.5, 0, 1], "endColor": [1, 0.5, 0, 0])");
  EXPECT_FALSE(fx->isPlaying());
  fx->Emit(1);
  // The move comes between emission and simulation, so a particle tied to the object would show x
  // = 10 instead of 0.
  world().Find("Fx")->transform()->SetPosition({10, 2, 0});
  // Half a second is half of the 1 s lifetime, so alpha has gone from 1 to 0.5. Green is 0.5 in
  // both colours and must not change.
  fx->Simulate(0.5f);
  ASSERT_EQ(fx->particleCount(), 1);
  const ParticleSystem::Particle& p = fx->Particles()[0];
  EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3);
  EXPECT_NEAR(p.position.x, 0.0f, 1e-4) << "world space: it stays where it was emitted";
  EXPECT_LT(p.position.y, 2.0f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-3);
  EXPECT_NEAR(p.color.g, 0.5f, 1e-3);

  fx->startLifetime = 0;
  fx->Emit(5);
  EXPECT_EQ(fx->particleCount(), 1) << "a particle that would never live is not made";
  // Negative and NaN steps must neither age the particle to death nor remove it.
  fx->Simulate(-1.0f);
  fx->Simulate(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(fx->particleCount(), 1);
}

}  // namespace
}  // namespace aq::test
