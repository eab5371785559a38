/*
 * Hangs its object on "MidLook" in awake() and rewrites its world position and angles each frame.
 */
#include "game/environment/BGAttach.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(BGAttach);

void BGAttach::awake() {
  Camera = &RequireObject("MidLook", "BGAttach");
  transform().setParent(&Camera->transform(), /*keepWorld=*/true);
}

void BGAttach::update() {
  if (!Camera) return;
  // The offset is along world axes, so it does not swing when the anchor turns.
  transform().setPosition(Camera->transform().position() + kOffset);
  transform().setEulerAngles(kTurn);
}

}  // namespace game
