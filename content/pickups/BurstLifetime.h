#pragma once
#include "engine/core/Behaviour.h"

namespace content {

// A pooled burst puts itself away once it has played out, so that its sound
// starts again the next time the pool hands it out.
class BurstLifetime : public engine::Behaviour {
  ENGINE_COMPONENT(BurstLifetime)
 public:
  float lifetime = 2.f;  // seconds of scaled time a burst stays out

  void onEnable() override { age_ = 0.f; }
  void update() override;
  void fields(engine::FieldVisitor& v) override { v.field("lifetime", lifetime); }

 private:
  float age_ = 0.f;
};

}  // namespace content
