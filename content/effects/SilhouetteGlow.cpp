/*
 * Lays enlarged copies of the car's body meshes over it at start, all sharing one additive
 * material, and recolours that material each frame. Other components set intensity in update();
 * reading it in lateUpdate() picks up the value of the same frame.
 */
#include "content/effects/SilhouetteGlow.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {

ENGINE_REGISTER_COMPONENT(SilhouetteGlow);

void SilhouetteGlow::fields(engine::FieldVisitor& v) {
  v.field("glowColor", glowColor);
  v.field("inflate", inflate);
  v.field("intensity", intensity);
}

void SilhouetteGlow::start() {
  engine::Transform* car = transform().parent();
  engine::Transform* looks = car ? car->find("CarVisual") : nullptr;
  if (!looks) return;  // not on a car: the effect's other parts still play
  material_ = engine::Material::create("SilhouetteGlow", engine::ShaderKind::Unlit);
  material_->blend = engine::MaterialBlend::Additive;
  material_->doubleSided = true;
  // Only direct children of the visual are covered; deeper meshes get no shell.
  for (int i = 0; i < looks->childCount(); ++i) {
    engine::GameObject& part = looks->child(i)->gameObject();
    auto* filter = part.getComponent<engine::MeshFilter>();
    if (!filter || !filter->sharedMesh || !part.getComponent<engine::MeshRenderer>()) continue;
    engine::GameObject& shell = scene().createObject("Shell", &transform());
    shell.transform().setPositionAndRotation(part.transform().position(),
                                             part.transform().rotation());
    // The part's world scale becomes a local scale here, which matches as long as the effect
    // itself is unscaled.
    shell.transform().setLocalScale(part.transform().lossyScale() * inflate);
    shell.addComponent<engine::MeshFilter>()->sharedMesh = filter->sharedMesh;
    auto* glow = shell.addComponent<engine::MeshRenderer>();
    glow->sharedMaterial = material_;
    glow->castShadows = false;
    glow->receiveShadows = false;
    shells_.push_back(&shell);
  }
  // Sets the colour at once, so the shells are not first drawn with the material's default.
  lateUpdate();
}

void SilhouetteGlow::lateUpdate() {
  // No material means start() found no car.
  if (!material_) return;
  const float k = std::clamp(intensity, 0.f, 1.f);
  material_->setColor(engine::Color(glowColor.r, glowColor.g, glowColor.b, glowColor.a * k));
}

}  // namespace content
