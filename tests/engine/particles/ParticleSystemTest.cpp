/*
 * Runs particle systems frame by frame in a real scene and checks how many particles live, where
 * they are and what gets drawn. Most tests build a system with makeSystem(), adjust its settings
 * before the first step and then advance a known number of 1/60 s frames, so the expected counts
 * follow from rate, time and lifetime. The draw test uses longer frames and reads the billboard
 * list that drawFrame() fills.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "tests/engine/ui/FrameFixture.h"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public testing_support::FrameFixture {
 protected:
  // The defaults keep other effects out of the counts: with a life of 100 s no particle dies
  // during a test, and a cycle of 1000 s never ends. Tests about death or cycles override them.
  ParticleSystem& makeSystem(float rate, float lifetime = 100.f) {
    auto& o = scene().createObject("Effect");
    engine::BuildScope build(scene());  // designer values are in place before it wakes
    auto* p = o.addComponent<ParticleSystem>();
    p->emission.rateOverTime = rate;
    p->main.startLifetime = lifetime;
    p->main.duration = 1000.f;
    return *p;
  }
};

struct RateCase {
  const char* name;
  float rate;  // per second
  bool enabled;
  int maxParticles;
  int frames;
  int expected;
};

TEST_F(ParticleSystemTest, RateOverTimeEmitsThatManyPerSecond) {
  // Expected is rate times frames / 60, rounded down: 7.5 * 120 / 60 = 15. At 1 per second a frame
  // earns only 1/60 of a particle, so the remainder must be kept between frames; 119 frames earn
  // 1.98, which gives 1.
  const RateCase cases[] = {
      {"30 per second for 1 s", 30.f, true, 1000, 60, 30},
      {"7.5 per second for 2 s", 7.5f, true, 1000, 120, 15},
      {"a fraction carries over", 1.f, true, 1000, 119, 1},
      {"emission off", 30.f, false, 1000, 60, 0},
      {"rate 0", 0.f, true, 1000, 60, 0},
      {"capped by maxParticles", 300.f, true, 10, 60, 10},
  };
  for (const RateCase& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem& p = makeSystem(c.rate);
    p.emission.enabled = c.enabled;
    p.main.maxParticles = c.maxParticles;
    step(c.frames);
    EXPECT_EQ(p.particleCount(), c.expected);
    engine::Destroy(&p.gameObject());
    step();
  }
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycle) {
  ParticleSystem& p = makeSystem(0.f);
  p.main.duration = 1.f;
  // Each burst is a time within the cycle and a count. Frame 1 gives 5, frame 36 (0.6 s) has added
  // 3, and frame 64 (1.07 s) has started the next cycle with 5 more, 13 in all.
  p.emission.bursts = {{0.f, 5}, {0.5f, 3}};
  step();
  EXPECT_EQ(p.particleCount(), 5);
  step(35);  // 0.6 s
  EXPECT_EQ(p.particleCount(), 8);
  step(28);  // 1.07 s: a new cycle
  EXPECT_EQ(p.particleCount(), 13);

  ParticleSystem& once = makeSystem(0.f);
  once.main.duration = 1.f;
  once.main.looping = false;
  once.emission.bursts = {{0.f, 5}, {0.5f, 3}};
  // Two seconds would hold two cycles, but without looping the bursts fire once, 5 + 3 = 8, and
  // the system stops by itself.
  step(120);
  EXPECT_EQ(once.particleCount(), 8);
  EXPECT_FALSE(once.isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
  ParticleSystem& p = makeSystem(60.f, 0.5f);
  step(120);
  // In balance, 60 per second times 0.5 s of life leaves 30 alive; the margin of one covers the
  // frame where births and deaths meet.
  EXPECT_NEAR(p.particleCount(), 30, 1);
  // A plain stop() ends emission only. The living particles run out their 0.5 s, so isAlive()
  // outlasts isPlaying(); 31 frames are just over that time.
  p.stop();
  EXPECT_FALSE(p.isPlaying());
  EXPECT_TRUE(p.isAlive());
  step(31);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isAlive());
}

TEST_F(ParticleSystemTest, ClearEmptiesButKeepsPlaying) {
  ParticleSystem& p = makeSystem(60.f);
  step(30);
  ASSERT_GT(p.particleCount(), 0);
  p.clear();
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_TRUE(p.isPlaying());
  step(60);
  EXPECT_EQ(p.particleCount(), 60);
  // With true, stop() also removes the living particles, unlike the plain call.
  p.stop(true);
  EXPECT_EQ(p.particleCount(), 0);
  p.play();
  step(60);
  EXPECT_EQ(p.particleCount(), 60);
}

TEST_F(ParticleSystemTest, ForceOverLifetimeAccelerates) {
  ParticleSystem& p = makeSystem(0.f);
  p.main.startSpeed = 0.f;
  // No start speed and no radius: the particle starts at rest at the origin, so all motion comes
  // from the force.
  p.shape.radius = 0.f;
  p.forceOverLifetime.enabled = true;
  p.forceOverLifetime.force = {0.f, 400.f, 0.f};
  p.emit(1);
  step(60);
  ASSERT_EQ(p.particleCount(), 1);
  const auto& q = p.particles()[0];
  EXPECT_NEAR(q.velocity.y, 400.f, 1e-2);
  // Adding up 60 discrete steps can overshoot the exact 200; updating speed before position gives
  // about 203.3, inside the 2% margin.
  EXPECT_NEAR(q.position.y, 200.f, 200.f * 0.02f);  // ½·a·t²
  EXPECT_EQ(q.velocity.x, 0.f);

  // Without the force the particle keeps the speed it has gained.
  p.forceOverLifetime.enabled = false;
  step(60);
  EXPECT_NEAR(p.particles()[0].velocity.y, 400.f, 1e-2);
}

TEST_F(ParticleSystemTest, StandsStillWhenTimeIsFrozen) {
  ParticleSystem& p = makeSystem(60.f);
  engine::Time::setTimeScale(0.f);
  step(60);
  EXPECT_EQ(p.particleCount(), 0);
}

TEST_F(ParticleSystemTest, BillboardsInWorldSpaceWithColourAndStreaks) {
  ParticleSystem& p = makeSystem(0.f, 2.f);
  // The offset shows that billboards are placed in world space: x must come out as 10, not 0.
  p.transform().setPosition({10.f, 0.f, 0.f});
  p.main.startSpeed = 1.f;
  p.shape.angle = 0.f;
  p.shape.radius = 0.f;
  p.main.startColor = {1.f, 0.5f, 0.f, 1.f};
  p.colorOverLifetime.enabled = true;
  p.colorOverLifetime.color = engine::ColorGradient::fade({1, 1, 1, 1}, {1, 1, 1, 0});
  p.renderer.stretched = true;
  p.emit(1);
  step(3, 0.25);
  drawFrame(0.25);  // one second: half its life
  auto& out = engine::DrawLists::billboards();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NEAR(out[0].position.x, 10.f, 1e-4);
  EXPECT_NEAR(out[0].position.z, 1.f, 1e-4);  // flew 1 m along +z
  EXPECT_NEAR(out[0].color.a, 0.5f, 1e-4);
  // The start colour is multiplied by the gradient: green is 0.5 * 1, and alpha is 1 * 0.5 halfway
  // through the fade.
  EXPECT_NEAR(out[0].color.g, 0.5f, 1e-4);
  EXPECT_NEAR(out[0].stretch.z, 0.05f, 1e-5);
}

TEST_F(ParticleSystemTest, LeavesTheGameRandomGeneratorAlone) {
  // Two values are queued as a tripwire: had any of the roughly 300 particles drawn from the
  // game's generator, fewer would be left.
  engine::Random::queue({0.25, 0.75});
  makeSystem(600.f);
  step(30);
  EXPECT_EQ(engine::Random::queued(), 2u);
}

TEST_F(ParticleSystemTest, CopiesFromATemplateAreIndependent) {
  const engine::Template sparks{"Sparks", [](engine::Scene& s) -> engine::GameObject& {
                                  auto& o = s.createObject("Sparks");
                                  auto* p = o.addComponent<ParticleSystem>();
                                  p->emission.rateOverTime = 0.f;
                                  p->emission.bursts = {{0.f, 20}};
                                  p->main.looping = false;
                                  p->main.duration = 0.5f;
                                  return o;
                                }};
  engine::GameObject* a = engine::Instantiate(sparks, {0, 0, 0}, engine::identityQuat());
  engine::GameObject* b = engine::Instantiate(sparks, {5, 0, 0}, engine::identityQuat());
  ASSERT_TRUE(a && b);
  auto* pa = a->getComponent<ParticleSystem>();
  auto* pb = b->getComponent<ParticleSystem>();
  EXPECT_TRUE(pa->isPlaying());  // plays on activation
  step();
  pa->clear();
  EXPECT_EQ(pa->particleCount(), 0);
  EXPECT_EQ(pb->particleCount(), 20);
  // The 0.5 s cycle is long over after these frames, and without looping the system stops.
  step(60);
  EXPECT_FALSE(pb->isPlaying());
}

}  // namespace
