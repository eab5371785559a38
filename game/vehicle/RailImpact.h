#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace game {

// What a guard rail takes from a car that runs into it. The rail stops the car's
// way into it outright; on top of that, a hit sheds speed along the rail by how hard
// the car came in (the crumpled panels, the bent posts): a graze costs next to
// nothing, a steep hit most of the speed. The loss acts through the car's centre,
// so it turns the car no further into the rail.
class RailImpact : public engine::Behaviour {
  ENGINE_COMPONENT(RailImpact)
 public:
  float lossPerApproach = 0.62f;  // m/s lost along the rail per m/s of approach over the next
  float gentleApproach = 3.f;     // m/s into the rail that cost nothing beyond the rail's friction

  engine::Ref<engine::Rigidbody> rigid;  // the car's body, found at start
  float lastApproach = 0.f;              // m/s, into the rail at the latest hit
  float lastLoss = 0.f;                  // m/s taken off along the rail at the latest hit

  void start() override;
  void fixedUpdate() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void fields(engine::FieldVisitor& v) override;

  // The speed along the rail (m/s) a hit at `approach` m/s into it takes away.
  float lossFor(float approach) const;

 private:
  // The body's velocity at the start of the last few physics steps: a fast car is
  // stopped short of a rail by the sweep a step before it touches it.
  static constexpr int kRemembered = 4;
  std::array<engine::Vec3, kRemembered> velocities_{};
  int next_ = 0;
};

}  // namespace game
