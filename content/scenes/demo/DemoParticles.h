#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace content {

// The render demo's exhaust and sparks: soft puffs that rise from its object,
// drift and fade, handed to the renderer as billboards every frame. A generator
// of its own keeps the demo's puffs off the game's random sequence.
class DemoParticles : public engine::Behaviour {
  ENGINE_COMPONENT(DemoParticles)
 public:
  float rate = 30.f;                        // particles per second
  float lifetime = 1.6f;                    // seconds
  float startSize = 0.25f;                  // metres
  float endSize = 1.2f;                     // metres
  engine::Vec3 velocity{0.f, 0.6f, -1.2f};  // metres per second at birth
  float spread = 0.4f;                      // metres per second of random velocity
  engine::Color color{0.6f, 0.6f, 0.8f, 0.35f};
  bool additive = false;
  bool streaks = false;  // drawn stretched along their motion

  void update() override;
  void lateUpdate() override;
  void fields(engine::FieldVisitor& v) override {
    v.field("rate", rate);
    v.field("lifetime", lifetime);
    v.field("startSize", startSize);
    v.field("endSize", endSize);
    v.field("velocity", velocity);
    v.field("spread", spread);
    v.field("color", color);
    v.field("additive", additive);
    v.field("streaks", streaks);
  }

 private:
  struct Particle {
    engine::Vec3 position;
    engine::Vec3 velocity;
    float age;
    float spin;
  };
  float next();  // 0..1 from the emitter's own sequence, so the look repeats
  std::vector<Particle> particles_;
  float owed_ = 0.f;
  uint32_t state_ = 12345u;
};

}  // namespace content
