#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace content {

// A glowing copy of the car this effect is attached to. When it starts (the
// game has made it a child of the car by then) it lays an additive shell over
// each body mesh of the car, the meshes of its "CarVisual", a little larger than
// the paint; every frame it lights them with glowColor times intensity.
class SilhouetteGlow : public engine::Behaviour {
  ENGINE_COMPONENT(SilhouetteGlow)
 public:
  engine::Color glowColor{1.f};  // at full intensity; alpha is the shell's strength
  float inflate = 1.04f;         // the shells' size, times the body's
  float intensity = 1.f;         // 0 dark .. 1 full; driven by the effect's life

  void start() override;
  void lateUpdate() override;
  void fields(engine::FieldVisitor& v) override;

  // The shells laid over the car (0 before start, or when no car is found).
  int shellCount() const { return static_cast<int>(shells_.size()); }

 private:
  engine::MaterialPtr material_;
  std::vector<engine::Ref<engine::GameObject>> shells_;
};

}  // namespace content
