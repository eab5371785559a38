#include "game/environment/NightSunRotation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Lookup.h"
#include "engine/core/Transform.h"
#include "game/flow/GameController.h"
#include "game/flow/GameStates.h"

using namespace engine;

namespace game {

ENGINE_REGISTER_COMPONENT(NightSunRotation);

void NightSunRotation::start() {
  GameControllerScript =
      &RequireComponent<game::GameController>("GameController", "NightSunRotation");
}

void NightSunRotation::update() {
  // Per frame, not per second: the swing runs faster at a higher frame rate.
  rotSpd =
      GameControllerScript && GameControllerScript->MainGameState == states::kPlaying ? 1.f : 0.f;
  const Vec3 e = transform().eulerAngles();
  transform().setEulerAngles(Vec3(e.x, e.y + rotSpd, e.z));
}

}  // namespace game
