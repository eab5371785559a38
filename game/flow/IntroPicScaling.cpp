/*
 * Adds a fixed amount to the local scale per physics step, not per frame: 100 steps add 0.05.
 */
#include "game/flow/IntroPicScaling.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"

using namespace engine;
namespace game {

ENGINE_REGISTER_COMPONENT(IntroPicScaling);

void IntroPicScaling::fixedUpdate() {
  transform().setLocalScale(transform().localScale() + Vec3(kGrowthPerStep));
}

}  // namespace game
