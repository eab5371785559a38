/*
 * Parents its object to "MidLook" and then resets the world pose each frame.
 */
#include "game/environment/AttachToCamera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(AttachToCamera);

void AttachToCamera::start() {
  Camera = &RequireObject("MidLook", "AttachToCamera");
  transform().setParent(&Camera->transform(), /*keepWorld=*/true);
}

void AttachToCamera::update() {
  if (!Camera) return;
  // The parent's turn would otherwise tilt the sheet, so the world angles are set again.
  transform().setEulerAngles(kTurn);
  transform().setPosition(Camera->transform().position() + kOffset);
}

}  // namespace game
