/*
 * Keeps the projector's starting angles and, each frame, adds a sideways turn to them that follows
 * the sun's rotation relative to the parent.
 */
#include "game/environment/ProjectorRotation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(ProjectorRotation);

void ProjectorRotation::fields(FieldVisitor& v) {
  v.field("rotSide", rotSide);
  v.field("rotFront", rotFront);
  v.field("baseRotation", baseRotation);
  v.field("rotDiff", rotDiff);
}

void ProjectorRotation::start() {
  Sun = &RequireObject("Sun", "ProjectorRotation");
  baseRotation = transform().localEulerAngles();
}

void ProjectorRotation::update() {
  // Uses the difference stored by the previous update; the new one is measured below.
  rotSide = 10.f * rotDiff;
  if (Sun) {
    const Transform* parent = transform().parent();
    // This is a quaternion part, not an angle: a pure 30 degree yaw gives about 0.26, so 2.6
    // degrees of turn.
    const float parentY = parent ? parent->rotation().y : 0.f;
    rotDiff = Sun->transform().rotation().y - parentY;
  }
  // Built from the starting angles, so the offset does not add up over frames.
  transform().setLocalEulerAngles(
      Vec3(baseRotation.x + rotFront, baseRotation.y + rotSide, baseRotation.z));
}

}  // namespace game
