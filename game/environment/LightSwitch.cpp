/*
 * Finds the projector's material and the scene's clock once at start, then writes the lamp level
 * times the multiplier into that material every frame.
 */
#include "game/environment/LightSwitch.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/render/Projector.h"
#include "game/environment/TimeOfDay.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(LightSwitch);

void LightSwitch::start() {
  Projector& projector = RequireComponent<Projector>(gameObject(), "LightSwitch");
  if (!projector.material)
    throw SceneFault("LightSwitch: the projector on '" + gameObject().name() + "' has no material");
  LightMat = projector.material;
  TimeOfDay = &RequireComponent<game::TimeOfDay>("TimeOfDay", "LightSwitch");
}

void LightSwitch::update() {
  // With the default multiplier of 2, a Lights of 0.5 writes 1.0.
  if (TimeOfDay && LightMat) LightMat->setFloat("_IntenceVal", TimeOfDay->Lights * multiplier);
}

}  // namespace game
