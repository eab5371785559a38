/*
 * Keeps the object's transform on waking and turns it after the updates; a 0.02 s frame turns it
 * 0.8 degrees.
 */
#include "game/environment/Lighthouse.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(Lighthouse);

void Lighthouse::awake() {
  tr = &transform();
}

void Lighthouse::lateUpdate() {
  tr->rotate(Vec3(0.f, kTurnRate * Time::deltaTime(), 0.f));
}

}  // namespace game
