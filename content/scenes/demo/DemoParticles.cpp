/*
 * Simulates a small particle emitter on the CPU. Each update ages and moves the living particles,
 * drops the expired ones and then emits new ones at the object's position; lateUpdate turns what
 * is left into billboards. Particles live in world space, so they stay behind when the emitter
 * moves.
 */
#include "content/scenes/demo/DemoParticles.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawLists.h"

namespace content {

ENGINE_REGISTER_COMPONENT(DemoParticles);

float DemoParticles::next() {
  // The unsigned arithmetic wraps at 32 bits by design. The top 24 bits are kept because a float
  // holds them exactly, so the result stays below 1.
  state_ = state_ * 1664525u + 1013904223u;
  return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void DemoParticles::update() {
  const float dt = engine::Time::deltaTime();
  for (Particle& p : particles_) {
    p.age += dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
  // Carries the fraction of a particle over between frames: at 30 per second and 60 frames per
  // second, 0.5 is added each frame and one is born every second frame.
  owed_ += rate * dt;
  const engine::Vec3 origin = transform().position();
  const engine::Vec3 worldVelocity = transform().transformDirection(velocity);
  while (owed_ >= 1.f) {
    owed_ -= 1.f;
    const engine::Vec3 jitter(next() - 0.5f, next() - 0.5f, next() - 0.5f);
    // Spread the births over the frame so a low frame rate shows no clumps.
    const float born = next() * dt;
    // Jitter of up to half a unit, doubled, gives up to `spread` on each axis. The particle starts
    // at age `born` and is moved on by that much.
    Particle p{origin, worldVelocity + jitter * 2.f * spread, born, next() * 360.f};
    p.position += p.velocity * born;
    particles_.push_back(p);
  }
}

void DemoParticles::lateUpdate() {
  auto& list = engine::DrawLists::billboards();
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / lifetime, 0.f, 1.f);
    engine::Billboard b;
    b.position = p.position;
    b.size = startSize + (endSize - startSize) * t;
    b.rotation = p.spin;
    b.stretch = streaks ? p.velocity : engine::Vec3(0.f);
    b.color = color;
    // Fades in over the first eighth of the life, then out in a line: strongest at t = 0.125, with
    // 0.875 of the colour's alpha, and zero at both ends.
    b.color.a *= (1.f - t) * std::min(1.f, t * 8.f);
    b.blend = additive ? engine::BlendMode::Additive : engine::BlendMode::Alpha;
    list.push_back(b);
  }
}

}  // namespace content
