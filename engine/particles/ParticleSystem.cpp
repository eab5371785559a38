/*
 * Runs one emitter: it spawns particles, moves and ages them, and turns the living ones into
 * billboards. Enabling registers the system with ParticleSimulation, which calls simulate() and
 * then appendBillboards() for a frame. The clock time_ drives bursts and looping, while emitDebt_
 * carries fractions of a particle between steps. Particles are stored in world space or in the
 * emitter's own space depending on simulationSpace, and spawning, gravity and drawing must all
 * agree on that choice.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSimulation.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem);

namespace {
// Shared by systems without a seed of their own, so their sequences depend on the order in which
// they awake.
uint64_t nextSeed = 0x9E3779B97F4A7C15ull;
constexpr float kGravity = 9.81f;  // m/s²
}  // namespace

ParticleSystem::~ParticleSystem() {
  if (registered_) ParticleSimulation::remove(this);
}

void ParticleSystem::fields(FieldVisitor& v) {
  v.field("duration", main.duration);
  v.field("looping", main.looping);
  v.field("startLifetime", main.startLifetime);
  v.field("startSpeed", main.startSpeed);
  v.field("startSize", main.startSize);
  v.field("startColor", main.startColor);
  v.field("emissionEnabled", emission.enabled);
  v.field("rateOverTime", emission.rateOverTime);
  v.field("forceOverLifetimeEnabled", forceOverLifetime.enabled);
  v.field("force", forceOverLifetime.force);
}

void ParticleSystem::awake() {
  if (randomSeed != 0) {
    rng_ = randomSeed;
  } else {
    rng_ = nextSeed;
    nextSeed = nextSeed * 6364136223846793005ull + 1442695040888963407ull;
  }
  // Xorshift never leaves the state 0 and would return the same value for ever.
  if (rng_ == 0) rng_ = 1;
}

void ParticleSystem::onEnable() {
  ParticleSimulation::add(this);
  registered_ = true;
  scene().extension<ParticleSimulation>();
  // Disabling leaves playing_ and the particles as they are, so an unfinished system resumes where
  // it was: play() does nothing while playing.
  if (main.playOnAwake) play();
}

void ParticleSystem::onDisable() {
  ParticleSimulation::remove(this);
  registered_ = false;
}

void ParticleSystem::play() {
  if (playing_) return;
  playing_ = true;
  time_ = 0.f;
  emitDebt_ = 0.f;
}

// Only emission stops; unless cleared, living particles run out their lifetime.
void ParticleSystem::stop(bool clearParticles) {
  playing_ = false;
  if (clearParticles) clear();
}

void ParticleSystem::clear() {
  particles_.clear();
}

float ParticleSystem::draw(float lo, float hi) {
  // xorshift64*: small, fast and the same on every machine.
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // The top 24 bits fit a float exactly, so u lies in 0..1 with 1 excluded. An upper bound not
  // above the lower one gives lo, yet still advances the state.
  const uint64_t r = rng_ * 2685821657736338717ull;
  const float u = static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
  return hi > lo ? lo + (hi - lo) * u : lo;
}

// At the cap the particle is dropped, not postponed. The order of the draws is part of what a seed
// yields: swapping two of them changes seeded effects.
void ParticleSystem::spawnOne() {
  if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles)) return;
  Particle p;
  // A direction in the cone around +z and a start on the disc.
  const float spread = std::clamp(shape.angle, 0.f, 180.f) * Mathf::kDeg2Rad;
  const float cosMin = std::cos(spread);
  // A uniform cosine spreads directions evenly over the spherical cap; a uniform angle would crowd
  // them around the axis. Angle 0 gives exactly +z.
  const float cz = draw(cosMin, 1.f);
  const float phi = draw(0.f, 2.f * Mathf::kPi);
  const float sz = std::sqrt(std::max(0.f, 1.f - cz * cz));
  Vec3 dir{sz * std::cos(phi), sz * std::sin(phi), cz};
  // The square root evens out density over the disc: a draw of 0.25 lands at half the radius,
  // which encloses a quarter of the area.
  const float rr = std::max(0.f, shape.radius) * std::sqrt(draw(0.f, 1.f));
  const float rphi = draw(0.f, 2.f * Mathf::kPi);
  Vec3 start{rr * std::cos(rphi), rr * std::sin(rphi), 0.f};
  // Kept above 0 because appendBillboards() divides by it.
  p.lifetime = std::max(1e-3f, draw(main.startLifetime, main.startLifetimeMax));
  const float speed = draw(main.startSpeed, main.startSpeedMax);
  p.size = draw(main.startSize, main.startSizeMax);
  p.color = main.startColor;
  if (main.simulationSpace == SimulationSpace::World) {
    const Transform& t = transform();
    p.position = t.transformPoint(start);
    // Rotation only, so the emitter's scale does not change the speed.
    p.velocity = t.transformDirection(dir) * speed;
  } else {
    p.position = start;
    p.velocity = dir * speed;
  }
  particles_.push_back(p);
}

void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i) spawnOne();
}

void ParticleSystem::simulate(float dt) {
  if (dt < 0.f || !std::isfinite(dt)) dt = 0.f;
  // Ageing and motion first, so newborns start at their birth place.
  Vec3 accel{0.f};
  if (forceOverLifetime.enabled) accel += forceOverLifetime.force;
  if (main.gravityModifier != 0.f) {
    Vec3 g{0.f, -kGravity * main.gravityModifier, 0.f};
    // Local velocities are in the emitter's frame, so world down is turned into it; otherwise
    // gravity would tilt with the emitter.
    if (main.simulationSpace == SimulationSpace::Local)
      g = transform().inverseTransformDirection(g);
    accel += g;
  }
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity is updated first, and the position then uses the new value.
    p.velocity += accel * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  // A stopped system gets this far so that its remaining particles still move and expire.
  if (!playing_) return;
  const float duration = std::max(1e-3f, main.duration);
  const float before = time_;
  float after = time_ + dt;
  // The range includes its start but not its end, so a burst on the border of two steps fires
  // once, in the later one.
  auto burstsBetween = [&](float from, float to) {
    for (const ParticleBurst& b : emission.bursts)
      if (b.time >= from && b.time < to) emit(b.count);
  };
  if (emission.enabled) {
    // At 6 per second and dt = 0.25 the debt is 1.5: one particle is emitted and 0.5 kept, then
    // the next step reaches 2 and emits two.
    emitDebt_ += std::max(0.f, emission.rateOverTime) * dt;
    const int n = static_cast<int>(std::floor(emitDebt_));
    emitDebt_ -= static_cast<float>(n);
    emit(n);
    // A burst due at 0 fires on the first step of each cycle.
    burstsBetween(before == 0.f ? -1.f : before, std::min(after, duration));
  }
  if (after >= duration) {
    if (main.looping) {
      // With duration 5, a step ending at 5.2 wraps to 0.2, and bursts due before 0.2 in the new
      // cycle fire at once.
      after = std::fmod(after, duration);
      if (emission.enabled) burstsBetween(-1.f, after);
    } else {
      playing_ = false;
      after = duration;
    }
  }
  time_ = after;
}

void ParticleSystem::appendBillboards(std::vector<Billboard>& out) const {
  if (particles_.empty()) return;
  const bool local = main.simulationSpace == SimulationSpace::Local;
  const Mat4 toWorld = local ? transform().localToWorldMatrix() : Mat4(1.f);
  for (const Particle& p : particles_) {
    // From 0 at birth to below 1, as simulate() removes particles that reach their lifetime.
    const float life = p.age / p.lifetime;
    Billboard b;
    b.position = local ? Vec3(toWorld * Vec4(p.position, 1.f)) : p.position;
    b.size = p.size;
    // A factor on the start size: from 1 to 0, a quarter through life gives 0.75.
    if (sizeOverLifetime.enabled)
      b.size *= sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * life;
    b.color = p.color;
    if (colorOverLifetime.enabled) b.color *= colorOverLifetime.color.evaluate(life);
    if (renderer.stretched) {
      // w = 0 turns and scales the velocity without adding the emitter's position.
      const Vec3 v = local ? Vec3(toWorld * Vec4(p.velocity, 0.f)) : p.velocity;
      b.stretch = v * renderer.velocityScale;
    }
    b.texture = renderer.texture;
    b.blend = renderer.blend;
    out.push_back(std::move(b));
  }
}

}  // namespace engine
