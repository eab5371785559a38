#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Scene;
}

namespace content {

// Turns its object at a steady rate; the placeholder scene's only motion.
class Spinner : public engine::Behaviour {
  ENGINE_COMPONENT(Spinner)
 public:
  float degreesPerSecond = 45.f;  // degrees per second about the vertical axis
  float angle = 0.f;              // degrees turned so far
  void update() override;
  void fields(engine::FieldVisitor& v) override {
    v.field("degreesPerSecond", degreesPerSecond);
    v.field("angle", angle);
  }
};

// "Placeholder": the smallest scene the program runs, a ground and a marker that
// spins; the command line's tests start it for a quick run.
void buildPlaceholderScene(engine::Scene& scene);

}  // namespace content
