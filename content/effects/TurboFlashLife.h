#pragma once
#include "engine/core/Behaviour.h"

namespace content {

// The turbo start's flash on the car: the silhouette glows at full strength and
// dies away over fadeSeconds while the burst flies off, and after lifeSeconds
// the whole effect removes itself. Scaled time: the flash lingers in the
// turbo's slow motion.
class TurboFlashLife : public engine::Behaviour {
  ENGINE_COMPONENT(TurboFlashLife)
 public:
  float fadeSeconds = 0.45f;  // the silhouette's fade
  float lifeSeconds = 0.9f;   // until the effect removes itself
  float elapsed = 0.f;        // scaled seconds since the flash

  void update() override;
  void fields(engine::FieldVisitor& v) override;
};

}  // namespace content
