#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class Light;
class MeshRenderer;
}  // namespace engine

namespace content {

// A police car's roof bar: the red and the blue lamps take turns, about twice a
// second, and the light they throw on the road turns with them.
class PoliceLightBar : public engine::Behaviour {
  ENGINE_COMPONENT(PoliceLightBar)
 public:
  static constexpr float kPeriod = 0.5f;  // seconds of game time for red and then blue

  engine::Ref<engine::MeshRenderer> redLamps, blueLamps;
  engine::MaterialPtr redOn, redOff, blueOn, blueOff;
  engine::Ref<engine::Light> glow;  // the light on the road, red or blue
  float phase = 0.f;                // seconds, so that two cars do not flash as one

  // Whether the red half is lit `seconds` into a bar's cycle.
  static bool redLit(float seconds);
  void lateUpdate() override;
};

}  // namespace content
